#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;

namespace pos {

// FORMLAR.ETIKETLER holds relabelled captions as "component=caption;" entries.
QString ReplaceLabelEntry(const QString& labels, const QString& component, const QString& caption);
QString LabelEntry(const QString& labels, const QString& component); // null when none
// Stores a relabelled caption of a form (its FORMLAR row is created when missing); false with
// the reason in error when it could not be stored.
bool StoreFormLabel(const QString& formName, const QString& component, const QString& caption,
                    QString* error);
QString StoredFormLabels(const QString& formName);

// Relabels one label of a form after a double click: in Turkish (or with "Language"/"Etikete
// DblClick Ile Translation Gir" off) a new caption for everybody, otherwise its translation
// into the login language. Needs MayEditTranslations. True when the label changed.
bool RelabelByDoubleClick(QWidget* form, QLabel* label);

// The base of the framework's dialogs: translated when shown, labels relabelled by double click
// and the translation editor on Ctrl+Alt+L for users allowed to edit translations.
class TFMultiLang : public QDialog {
    Q_OBJECT
public:
    explicit TFMultiLang(QWidget* parent = nullptr);

    // Opens the translation editor on this form's texts (installed by the generic data screens);
    // the filter is "?" SQL with its values bound.
    using EditorOpener =
        std::function<void(QWidget* form, const QString& filter, const QVariantList& values)>;
    static EditorOpener& translationEditor();

    // The Ctrl+Alt+L command: false when the user may not or no editor is installed.
    bool openTranslationEditor();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Generic list forms also take the shared texts.
    virtual bool isGenericList() const { return false; }

private:
    void applyStoredLabels();
};

} // namespace pos
