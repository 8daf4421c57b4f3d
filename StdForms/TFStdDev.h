#pragma once

#include "StdForms/ScreenConfig.h"
#include "StdForms/SqlCondition.h"
#include "StdForms/StdScreenController.h"
#include "auth/GenericScreenAccess.h"
#include "core/TDDSet.h"
#include "ui/TFMultiLang.h"

#include <QHash>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStatusBar;
class QTabBar;
class QTabWidget;
class QTableView;
class QToolBar;
class QToolButton;

namespace pos {

class TDDSetModel;

// The generic data screen: a list page (`TSG`: the grid `DBG` with its filter row, the tab strip
// `TabG`, the date bar and the record counter `LCount`), a record page (`TSR`: one editor per
// field on `Panel3`) and a detail page (`TSD`: the grid `DBD`), with the actions of the family.
// What the actions do is the controller's; the window wires its controls to it. A screen of the
// family is a design (its name, caption, table), its dataset and, where wanted, its own hooks.
class TFStdDev : public TFMultiLang, public GenericScreenAccess, public StdScreenHooks {
    Q_OBJECT
public:
    explicit TFStdDev(ScreenDesign design, QWidget* parent = nullptr);
    ~TFStdDev() override;

    // Reads the configuration row and opens the list (done once, at the latest when shown).
    bool openScreen();
    StdScreenController& controller() { return *controller_; }
    TDDSet& mainSet() { return tDBG; }
    TDDSet* detailSet() { return detail_.get(); }
    QAction* action(const QString& name) const;

    // A detail page for screens whose configuration row names none (the row's DETAYTABLO wins).
    void setDetail(const QString& table, const QString& detailKey, const QString& masterKey);
    // The date bar's starting period (the first date box's tag: 1 today, 2 this month, 3 this
    // year).
    void setDateBarTag(int tag) { dateBarTag_ = tag; }
    // A field left off the record page (filled by the program, not typed).
    void hideRecordField(const QString& field) { hiddenFields_ << field.toUpper(); }
    // A field shown on the record page as a choice from another table.
    void addLookup(const QString& localKey, const QString& table, const QString& keyField,
                   const QString& resultField);

    // Opened to pick a record: "Seç" (or a double click) takes it and closes.
    void setPickerMode(bool on);
    bool picked() const { return controller_->picked(); }

    // GenericScreenAccess: what the openers and the rights need.
    void addFilter(const QString& filter) override;
    void addFilter(const SqlCondition& condition);
    void startNewRecord() override;
    bool editFirstRecord() override;
    void showPage(int page) override;
    void setActionEnabled(Action action, bool enabled) override;
    void setReadOnly(bool readOnly) override;

    // Closing: on the record page with unsaved changes, after a question.
    void reject() override;

    // The virtual operations of the family, in their slot order.
    virtual void BtnVazgecClick();
    virtual void RecordNoShow();
    virtual void PCChange(int page);
    virtual bool AKaydetExecute();
    virtual bool RefreshList();

protected:
    // An action of a descendant, on the toolbar after the family's own.
    QAction* addScreenAction(const QString& name, const QString& caption,
                             std::function<void()> run);
    // The record page's panel (a descendant lays its own controls there) and its save button.
    QWidget* recordPanel() const { return Panel3; }
    QPushButton* saveButton() const { return BtnKaydet; }
    QToolBar* toolBar() const { return toolBar_; }
    // Hands the record editors' values to the record; false (told) when one does not read.
    bool pushEditors();
    bool isGenericList() const override { return true; }
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    TDDSet tDBG;

private:
    void buildWindow();
    QAction* makeAction(const QString& name, const QString& caption, void (TFStdDev::*slot)());
    void afterOpen();
    void buildFilterRow();
    void placeFilterRow();
    void buildTabs();
    void buildDateBar();
    void buildRecordEditors();
    void loadEditors();
    void setEditorsEditable(bool editable);
    void applyRights();
    void showControllerPage(ScreenPage page);
    void updateCaption();
    void updateStatus();
    QList<int> selectedRows() const;
    QList<int> visibleColumns(const QTableView* view) const;
    void exportList(int format);
    bool openDetail();

    // The actions.
    void AEkleExecute();
    void AYenileExecute();
    void AGorExecute();
    void ASilExecute();
    void ASecExecute();
    void ACogaltExecute();
    void ADetayExecute();
    void AFilitreExecute();
    void AKaydetClick();
    void KapatExecute();
    void btnKaydetYeniClick();
    void AListeleExecute();
    void AExceleGonderExecute();
    void AHTMLGonderExecute();
    void ATextGonderExecute();
    void AZorunluExecute();
    void AFormTasKaydetExecute();
    void AKolonTasSifirlaExecute();
    void AFormSilExecute();
    void AFormTasAcExecute();
    void AYardimExecute();

    std::unique_ptr<StdScreenController> controller_;
    std::unique_ptr<TDDSet> detail_;
    QString detailTable_, detailKey_, masterKey_;
    int dateBarTag_ = 0;
    struct Lookup {
        QString table, keyField, resultField;
    };
    QHash<QString, Lookup> lookups_; // by the upper-case local key
    QStringList hiddenFields_;

    QHash<QString, QAction*> actions_;
    QToolBar* toolBar_ = nullptr;
    QToolButton* toolsButton_ = nullptr;
    QMenu* toolsMenu_ = nullptr;
    QMenu* userMenu_ = nullptr;
    QToolButton* userMenuButton_ = nullptr;
    QAction* userMenuAction_ = nullptr;
    QLabel* mnuFormCaption = nullptr;
    QTabWidget* PC = nullptr;
    QWidget* TSG = nullptr;
    QWidget* TSR = nullptr;
    QWidget* TSD = nullptr;
    QWidget* PStdT = nullptr;
    QDateEdit* SDTP1 = nullptr;
    QDateEdit* SDTP2 = nullptr;
    QWidget* FilterRow = nullptr;
    QTableView* DBG = nullptr;
    TDDSetModel* model_ = nullptr;
    QTabBar* TabG = nullptr;
    QLabel* LCount = nullptr;
    QWidget* Panel3 = nullptr;
    QGridLayout* editorGrid_ = nullptr;
    QTableView* RDBD = nullptr;
    QTableView* DBD = nullptr;
    TDDSetModel* detailModel_ = nullptr;
    QPushButton* BtnKaydet = nullptr;
    QPushButton* BtnVazgec = nullptr;
    QPushButton* btnKaydetYeni = nullptr;
    QPushButton* ADgeri = nullptr;
    QStatusBar* SBar = nullptr;
    QHash<QString, QLineEdit*> filterEditors_; // by the upper-case field name
    QHash<QString, QWidget*> editors_;         // by the field name
    bool editorsDirty_ = false;
    bool loadingEditors_ = false;
    bool readOnly_ = false;
    bool built_ = false;
};

} // namespace pos
