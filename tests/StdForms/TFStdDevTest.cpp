/*
 * Widget tests for TFStdDev, the generic list-and-record screen, over STDDENEME with five seeded
 * rows and the FStdDeneme design. open builds a fresh screen, shows it at terminal size and opens
 * its list. Tests type into filter and edit fields, trigger actions, tap buttons and answer
 * prompts through the Responder. They then check the grid rows, the page shown (TSG list, TSR
 * record), the FORMLAR row, written files and the database. Modal tests queue a handler for the
 * window class before making the call that opens it.
 */
#include "StdForms/TFStdDev.h"
#include "StdForms/ColumnLayouts.h"
#include "StdForms/HelpFiles.h"
#include "StdForms/ListExport.h"
#include "StdForms/ListPrint.h"
#include "StdForms/StdScreenOpeners.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/PasswordHash.h"
#include "tests/StdForms/StdFormsTestSupport.h"
#include "tests/support/Screenshots.h"
#include "tests/support/WindowDriving.h"
#include "tests/support/WindowFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>

namespace pos::test {
namespace {

// The caption is also the FORM key the USERD rows use and the name the export and print files are
// derived from.
ScreenDesign DenemeDesign() {
    ScreenDesign design;
    design.name = QStringLiteral("FStdDeneme");
    design.caption = QStringLiteral("Deneme Listesi");
    design.table = QStringLiteral("STDDENEME");
    design.order = QStringLiteral("KODU");
    return design;
}

class TFStdDevTest : public StdFormsTest {
protected:
    void AfterTableMade() override {
        const QString insert =
            QStringLiteral("INSERT INTO STDDENEME (KODU,EKKODU,ADI,OTOIDNO,ID,FIYAT,TARIH) VALUES "
                           "(?,?,?,?,?,?,?)");
        // Elma and Armut each appear twice, A1 and A3 share the price 1.5, and the dates rise with
        // the code, so the filter, tab and date tests have known answers.
        const QList<QVariantList> rows{
            {"A1", "EA1", "Elma", 7, 9, 1.5, QDate(2026, 12, 1)},
            {"A2", "EA2", "Armut", 7, 9, 2.0, QDate(2026, 12, 5)},
            {"A3", "EA3", "Elma", 7, 9, 1.5, QDate(2026, 12, 10)},
            {"B1", "EB1", "Kiraz", 7, 9, 3.25, QDate(2026, 12, 14)},
            {"B2", "EB2", "Armut", 7, 9, 4.0, QDate(2026, 12, 20)},
        };
        for (const QVariantList& row : rows)
            sql(insert, row);
    }
    void BeforeStop() override { screen_.reset(); }

    // A screen shown at the terminal size, its list open.
    TFStdDev& open() {
        // Replaces any earlier screen, so a second open rebuilds it from FORMLAR as it is stored
        // at that moment.
        screen_ = std::make_unique<TFStdDev>(DenemeDesign());
        screen_->resize(1024, 768);
        ShowAtScreenSize(screen_.get(), QSize(1024, 768));
        EXPECT_TRUE(screen_->openScreen());
        return *screen_;
    }
    QTableView* grid() { return widget<QTableView>(screen_.get(), "DBG"); }
    // The codes the grid shows, in order.
    QStringList shownCodes() {
        // Column 0 is KODU, the first column of STDDENEME.
        QStringList codes;
        QAbstractItemModel* model = grid()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            codes << model->index(row, 0).data().toString();
        return codes;
    }
    // The objectName of this page tells the list page (TSG) from the record page (TSR).
    QWidget* page() { return widget<QTabWidget>(screen_.get(), "PC")->currentWidget(); }
    // The current index is set without touching the selection, then each row is selected whole.
    // rows must not be empty, since first() is read.
    void selectRows(const QList<int>& rows) {
        grid()->clearSelection();
        grid()->selectionModel()->setCurrentIndex(grid()->model()->index(rows.first(), 0),
                                                  QItemSelectionModel::NoUpdate);
        for (int row : rows)
            grid()->selectionModel()->select(grid()->model()->index(row, 0),
                                             QItemSelectionModel::Select |
                                                 QItemSelectionModel::Rows);
    }
    int formRows() {
        return sql("SELECT COUNT(*) FROM FORMLAR WHERE FORMADI='FStdDeneme'").value().toInt();
    }

    std::unique_ptr<TFStdDev> screen_;
};

// The first open writes one FORMLAR row holding the table name. A change to LBASLIK is read by the
// second open and shown as the caption, and no second row is added.
TEST_P(TFStdDevTest, TheFirstOpeningMakesTheConfigurationRowAndTheSecondReadsIt) {
    EXPECT_EQ(formRows(), 0);
    open();
    EXPECT_EQ(formRows(), 1);
    EXPECT_EQ(sql("SELECT ETABLENAME FROM FORMLAR WHERE FORMADI='FStdDeneme'").value().toString(),
              "STDDENEME");
    sql("UPDATE FORMLAR SET LBASLIK='Meyveler' WHERE FORMADI='FStdDeneme'");
    open();
    EXPECT_EQ(formRows(), 1);
    EXPECT_EQ(textOf(screen_.get(), "mnuFormCaption"), "Meyveler");
    SaveScreenshot(screen_.get(), "stddev-list");
}

// With the list cap set to 3, only A1 to A3 show, and LCount reads the current row over the rows
// shown. Any typed filter lifts the cap, and clearing every filter brings it back.
TEST_P(TFStdDevTest, TheUnfilteredListIsCappedAndTheFilterRowLiftsTheCap) {
    WriteParam("DataSet", "Listelerde Std Kayit Sayisi", "3");
    open();
    EXPECT_EQ(shownCodes(), (QStringList{"A1", "A2", "A3"}));
    EXPECT_EQ(textOf(screen_.get(), "LCount"), "1 / 3");
    // Any filter lifts the cap: every code starting with "A" or "B".
    type(screen_.get(), "Filtre_KODU", "B");
    EXPECT_EQ(shownCodes(), (QStringList{"B1", "B2"}));
    // A typed text is a prefix: "elm" and "elm%" find the same rows.
    type(screen_.get(), "Filtre_KODU", "");
    for (const char* typed : {"elm", "elm%"}) {
        SCOPED_TRACE(typed);
        type(screen_.get(), "Filtre_ADI", QString::fromLatin1(typed));
        EXPECT_EQ(shownCodes(), (QStringList{"A1", "A3"}));
    }
    // Quotes, "%" and "_" inside the text are its own characters.
    sql("INSERT INTO STDDENEME (KODU,ADI) VALUES ('Q1','O''Neil 50%_x'),('Q2','O''Neil 50abx')");
    type(screen_.get(), "Filtre_ADI", "O'Neil 50%_");
    EXPECT_EQ(shownCodes(), (QStringList{"Q1"}));
    sql("DELETE FROM STDDENEME WHERE KODU LIKE 'Q%'");
    type(screen_.get(), "Filtre_ADI", "");
    // A decimal comma is a number.
    type(screen_.get(), "Filtre_FIYAT", "1,5");
    EXPECT_EQ(shownCodes(), (QStringList{"A1", "A3"}));
    type(screen_.get(), "Filtre_FIYAT", ">=3");
    EXPECT_EQ(shownCodes(), (QStringList{"B1", "B2"}));
    // Nothing typed: the cap again.
    type(screen_.get(), "Filtre_FIYAT", "");
    EXPECT_EQ(shownCodes(), (QStringList{"A1", "A2", "A3"}));
    // The server sorts: the capped rows are the dearest ones.
    grid()->horizontalHeader()->setSortIndicator(6, Qt::DescendingOrder);
    EXPECT_EQ(shownCodes(), (QStringList{"B2", "B1", "A2"}));
}

TEST_P(TFStdDevTest, ALongListIsReadAsTheGridScrolls) {
    // A cap of 0 shows the whole list, but it is read in pages. With 455 rows the first read is
    // shorter and LCount ends in "+". Scrolling to the bottom reads more.
    WriteParam("DataSet", "Listelerde Std Kayit Sayisi", "0");
    for (int i = 0; i < 450; ++i)
        sql("INSERT INTO STDDENEME (KODU,ADI) VALUES (?,?)",
            {QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Uzun")});
    open();
    const int first = grid()->model()->rowCount();
    EXPECT_LT(first, 455) << "not every row is read at opening";
    EXPECT_TRUE(textOf(screen_.get(), "LCount").endsWith("+"));
    grid()->scrollToBottom();
    EXPECT_GT(grid()->model()->rowCount(), first);
    // An export takes the whole list, read or not.
    const QString path = ExportFilePath("Deneme Listesi", ExportFormat::Csv);
    trigger(screen_.get(), "ATextGonder");
    QFile csv(path);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // 455 rows plus the header line make 456 newlines.
    EXPECT_EQ(csv.readAll().count('\n'), 456) << "the header and every row";
}

TEST_P(TFStdDevTest, ATabAndTheDateBarNarrowTheList) {
    open();
    // TABS holds one tab per line and TABALAN names the column they filter. Two lines give three
    // tabs, the first showing every row, the second the Elma rows and the third the Armut rows.
    sql("UPDATE FORMLAR SET TABALAN='ADI', TABS=?, TARIHALANI='TARIH' WHERE FORMADI='FStdDeneme'",
        {QStringLiteral("&1 Elma\n&2 Armut: Armutlar")});
    open();
    auto* tabs = widget<QTabBar>(screen_.get(), "TabG");
    ASSERT_TRUE(tabs);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_TRUE(tabs->isVisible());
    tapTab(screen_.get(), "TabG", 2);
    EXPECT_EQ(shownCodes(), (QStringList{"A2", "B2"}));
    tapTab(screen_.get(), "TabG", 0);
    EXPECT_EQ(shownCodes().size(), 5);

    EXPECT_TRUE(widget<QWidget>(screen_.get(), "PStdT")->isVisible());
    // Both end dates are included: A2 and B1 lie on them. Tab 1 then narrows the range to the Elma
    // row inside it, A3.
    widget<QDateEdit>(screen_.get(), "SDTP1")->setDate(QDate(2026, 12, 5));
    widget<QDateEdit>(screen_.get(), "SDTP2")->setDate(QDate(2026, 12, 14));
    tap(screen_.get(), "BtnTarihFiltre");
    EXPECT_EQ(shownCodes(), (QStringList{"A2", "A3", "B1"}));
    tapTab(screen_.get(), "TabG", 1);
    EXPECT_EQ(shownCodes(), (QStringList{"A3"}));
}

// FIYAT typed as "2,75" is stored as 2.75, and a save returns to TSG. Row 1 is still A2 because C1
// sorts after the B rows. Copying A1 leaves NO, ID and OTOIDNO empty but keeps ADI, FIYAT and
// EKKODU, so 5 + C1 + A9 makes 7 rows.
TEST_P(TFStdDevTest, AddEditAndCopyThroughTheRecordPage) {
    open();
    trigger(screen_.get(), "AEkle");
    EXPECT_EQ(page()->objectName(), "TSR");
    type(screen_.get(), "Edit_KODU", "C1");
    type(screen_.get(), "Edit_ADI", "Vişne");
    type(screen_.get(), "Edit_FIYAT", "2,75");
    SaveScreenshot(screen_.get(), "stddev-record");
    tap(screen_.get(), "BtnKaydet");
    EXPECT_EQ(page()->objectName(), "TSG");
    StatementResult added = sql("SELECT ADI, FIYAT FROM STDDENEME WHERE KODU='C1'");
    ASSERT_TRUE(added.hasRows());
    EXPECT_EQ(added.value(0, 0).toString(), "Vişne");
    EXPECT_DOUBLE_EQ(added.value(0, 1).toDouble(), 2.75);

    // Edit the second row.
    selectRows({1});
    trigger(screen_.get(), "AYenile");
    EXPECT_EQ(page()->objectName(), "TSR");
    EXPECT_EQ(textOf(screen_.get(), "Edit_KODU"), "A2");
    type(screen_.get(), "Edit_ADI", "Ayva");
    tap(screen_.get(), "BtnKaydet");
    EXPECT_EQ(sql("SELECT ADI FROM STDDENEME WHERE KODU='A2'").value().toString(), "Ayva");

    // Copy the first row: identity, ID and ...OTOID... start empty.
    selectRows({0});
    trigger(screen_.get(), "ACogalt");
    EXPECT_EQ(page()->objectName(), "TSR");
    EXPECT_EQ(textOf(screen_.get(), "Edit_ADI"), "Elma");
    EXPECT_EQ(textOf(screen_.get(), "Edit_NO"), "");
    EXPECT_EQ(textOf(screen_.get(), "Edit_ID"), "");
    EXPECT_EQ(textOf(screen_.get(), "Edit_OTOIDNO"), "");
    type(screen_.get(), "Edit_KODU", "A9");
    tap(screen_.get(), "BtnKaydet");
    const StatementResult copied =
        sql("SELECT ADI, FIYAT, ID, OTOIDNO, EKKODU FROM STDDENEME WHERE KODU='A9'");
    ASSERT_TRUE(copied.hasRows());
    EXPECT_EQ(copied.value(0, 0).toString(), "Elma");
    EXPECT_DOUBLE_EQ(copied.value(0, 1).toDouble(), 1.5);
    // A field left empty may be stored as NULL or as 0.
    EXPECT_TRUE(copied.value(0, 2).isNull() || copied.value(0, 2).toInt() == 0);
    EXPECT_TRUE(copied.value(0, 3).isNull() || copied.value(0, 3).toInt() == 0);
    EXPECT_EQ(copied.value(0, 4).toString(), "EA1");
    EXPECT_EQ(count("STDDENEME"), 7);
}

// Declining keeps all five rows. Accepting deletes rows 0, 2 and 4 (A1, A3, B2) in one go, leaving
// A2 and B1, and the question carries the count.
TEST_P(TFStdDevTest, DeletingThreeRowsAsksForThreeAndDeletesThemTogether) {
    open();
    selectRows({0, 2, 4});
    Responder().expectMessage(MessageKind::YesNo, "Adet Seçili Kayıt Silinecektir", false);
    trigger(screen_.get(), "ASil");
    EXPECT_EQ(count("STDDENEME"), 5) << "declined";
    selectRows({0, 2, 4});
    Responder().expectMessage(MessageKind::YesNo,
                              "3 Adet Seçili Kayıt Silinecektir. Emin misiniz ?");
    trigger(screen_.get(), "ASil");
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    EXPECT_EQ(sql("SELECT KODU FROM STDDENEME ORDER BY KODU").rows.size(), 2u);
    EXPECT_EQ(shownCodes(), (QStringList{"A2", "B1"}));
}

TEST_P(TFStdDevTest, RequiredFieldsStopTheSaveAndKeepWhatWasTyped) {
    open();
    // ZORUNLUALAN lists required fields separated by commas. A missing ADI gives a warning naming
    // it, and the record stays in Insert on TSR with the typed values.
    sql("UPDATE FORMLAR SET ZORUNLUALAN='KODU,ADI,' WHERE FORMADI='FStdDeneme'");
    open();
    trigger(screen_.get(), "AEkle");
    type(screen_.get(), "Edit_KODU", "Z1");
    type(screen_.get(), "Edit_FIYAT", "5");
    Responder().expectMessage(MessageKind::Warning, "ADI Alanı Doldurulması Zorunludur");
    tap(screen_.get(), "BtnKaydet");
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    EXPECT_EQ(count("STDDENEME"), 5);
    EXPECT_EQ(page()->objectName(), "TSR");
    EXPECT_EQ(textOf(screen_.get(), "Edit_KODU"), "Z1");
    EXPECT_EQ(textOf(screen_.get(), "Edit_FIYAT"), "5");
    EXPECT_EQ(screen_->mainSet().state(), TDDSet::State::Insert);
    type(screen_.get(), "Edit_ADI", "Dut");
    tap(screen_.get(), "BtnKaydet");
    EXPECT_EQ(sql("SELECT ADI FROM STDDENEME WHERE KODU='Z1'").value().toString(), "Dut");
}

// The USERD row for the caption turns off YENILE and SIL, so the edit and delete actions are
// disabled. A double click still opens TSR, but in Browse with the save button disabled, and the
// controller's edit refuses too.
TEST_P(TFStdDevTest, AUserWithoutTheEditRightCannotEdit) {
    LoginContext& login = LoginContext::current();
    login.UserGroup = "KASA";
    login.SecurityOn = true;
    login.Level = 7;
    // LISTE, EKLE, YENILE, SIL, SEC, COGALT, YAZDIR, DETAY, RAPOR
    sql("INSERT INTO USERD (KODU,FORM,LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,DETAY,RAPOR) "
        "VALUES ('KASA','Deneme Listesi',1,1,0,0,1,1,1,1,1)");
    open();
    EXPECT_FALSE(screen_->action("AYenile")->isEnabled());
    EXPECT_FALSE(screen_->action("ASil")->isEnabled());
    EXPECT_TRUE(screen_->action("AEkle")->isEnabled());
    // A double click shows the record without editing it.
    emit grid()->doubleClicked(grid()->model()->index(1, 0));
    EXPECT_EQ(page()->objectName(), "TSR");
    EXPECT_EQ(screen_->mainSet().state(), TDDSet::State::Browse);
    EXPECT_FALSE(widget<QPushButton>(screen_.get(), "BtnKaydet")->isEnabled());
    // The logic refuses as well.
    Responder().expectMessage(MessageKind::Warning, "düzeltme yetkiniz yok");
    EXPECT_FALSE(screen_->controller().edit(1));
    EXPECT_EQ(screen_->mainSet().state(), TDDSet::State::Browse);
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

TEST_P(TFStdDevTest, ASavedColumnLayoutComesBack) {
    open();
    QHeaderView* header = grid()->horizontalHeader();
    // Section 3 is ADI and section 2 is EKKODU. Hiding EKKODU also hides its filter field after
    // reopening, and AKolonTasSifirla undoes the saved layout for the next open.
    header->resizeSection(3, 217);
    header->hideSection(2);
    trigger(screen_.get(), "AFormTasKaydet");
    open();
    header = grid()->horizontalHeader();
    EXPECT_EQ(header->sectionSize(3), 217);
    EXPECT_TRUE(header->isSectionHidden(2));
    EXPECT_FALSE(widget<QWidget>(screen_.get(), "Filtre_EKKODU")->isVisible());
    trigger(screen_.get(), "AKolonTasSifirla");
    open();
    EXPECT_FALSE(grid()->horizontalHeader()->isSectionHidden(2));
}

TEST_P(TFStdDevTest, TheGridPrintWritesTheWholeListAsAPdf) {
    // The cap is 2 here. The old file is removed first, so the check can only pass on a file this
    // print wrote, starting with the PDF signature.
    WriteParam("DataSet", "Listelerde Std Kayit Sayisi", "2");
    open();
    const QString path = ListPrintFile("Deneme Listesi");
    QFile::remove(path);
    trigger(screen_.get(), "AListele");
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
    EXPECT_GT(pdf.size(), 1000);
}

TEST_P(TFStdDevTest, PickingARecordLeavesItsKey) {
    // The handler returns 0 if the grid is missing. Otherwise it picks row 1 of the two Elma rows,
    // which is A3 in KODU order, and returns the window's result.
    Responder().expectModal("pos::TFStdDev", [this](QObject* window) {
        auto* view = widget<QTableView>(window, "DBG");
        if (!view)
            return 0;
        EXPECT_EQ(view->model()->rowCount(), 2) << "narrowed by the filter";
        view->setCurrentIndex(view->model()->index(1, 0));
        trigger(window, "ASec");
        return result(window);
    });
    // The condition narrows the modal list to ADI Elma; SelectedKey then holds the picked row's
    // KODU.
    const int picked = PickRecord(new TFStdDev(DenemeDesign()),
                                  SqlCondition{QStringLiteral("ADI=?"), {QStringLiteral("Elma")}});
    EXPECT_EQ(picked, kRecordPicked);
    EXPECT_EQ(SelectedKey(), "A3");
}

TEST_P(TFStdDevTest, ANewRecordOpenedModallyLeavesItsKeyAndNeedsTheAddRight) {
    Responder().expectModal("pos::TFStdDev", [](QObject* window) {
        EXPECT_EQ(widget<QTabWidget>(window, "PC")->currentWidget()->objectName(), "TSR");
        type(window, "Edit_KODU", "N1");
        type(window, "Edit_ADI", "Nar");
        tap(window, "BtnKaydet");
        return result(window);
    });
    // Mode -1 opens straight on the record page for a new record, and saving accepts the dialog
    // with the new KODU as the key.
    EXPECT_EQ(OpenStdScreen(new TFStdDev(DenemeDesign()), -1, true), QDialog::Accepted);
    EXPECT_EQ(SelectedKey(), "N1");
    EXPECT_EQ(count("STDDENEME"), 6);

    LoginContext& login = LoginContext::current();
    login.UserGroup = "KASA";
    login.SecurityOn = true;
    login.Level = 7;
    // With EKLE off for the caption, the same open shows an info message naming the screen and is
    // rejected before any row is added.
    sql("INSERT INTO USERD (KODU,FORM,LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,DETAY,RAPOR) "
        "VALUES ('KASA','Deneme Listesi',1,0,1,1,1,1,1,1,1)");
    Responder().expectMessage(MessageKind::Info, "Deneme Listesi");
    EXPECT_EQ(OpenStdScreen(new TFStdDev(DenemeDesign()), -1, true), QDialog::Rejected);
    EXPECT_EQ(count("STDDENEME"), 6);
}

TEST_P(TFStdDevTest, EditingByKeyOpensTheRecordPageOnThatRecord) {
    Responder().expectModal("pos::TFStdDev", [](QObject* window) {
        EXPECT_EQ(textOf(window, "Edit_KODU"), "B1");
        type(window, "Edit_ADI", "Karadut");
        tap(window, "BtnKaydet");
        return result(window);
    });
    // Mode 1 with the KODU=B1 condition opens the record page on B1 for editing, and saving
    // accepts the dialog.
    EXPECT_EQ(OpenStdScreen(new TFStdDev(DenemeDesign()), 1, true,
                            SqlCondition{QStringLiteral("KODU=?"), {QStringLiteral("B1")}}),
              QDialog::Accepted);
    EXPECT_EQ(sql("SELECT ADI FROM STDDENEME WHERE KODU='B1'").value().toString(), "Karadut");
}

TEST_P(TFStdDevTest, ADefinedScreenOpensFromItsRow) {
    // EORDER "KODU DESC" puts B2 first and CAPTION becomes the title. The handler's 1 is what
    // OpenDefinedScreen returns.
    sql("INSERT INTO FORMLAR (FORMADI,CAPTION,ETABLENAME,EORDER,MAXKAYIT,CLASSNAME) "
        "VALUES ('FMeyve','Meyveler','STDDENEME','KODU DESC',100,'TFStdDev')");
    Responder().expectModal("pos::TFStdDev", [](QObject* window) {
        auto* view = widget<QTableView>(window, "DBG");
        EXPECT_EQ(view->model()->index(0, 0).data().toString(), "B2");
        EXPECT_EQ(qobject_cast<QWidget*>(window)->windowTitle(), "Meyveler");
        return 1;
    });
    // The text passed begins with the FORMADI followed by more words and still finds the row. A
    // name with no row warns and returns Rejected.
    EXPECT_EQ(OpenDefinedScreen("FMeyve ekran", 0, true), 1);
    Responder().expectMessage(MessageKind::Warning, "Tanımlı Değil");
    EXPECT_EQ(OpenDefinedScreen("FYok", 0, true), QDialog::Rejected);
}

TEST_P(TFStdDevTest, TheListGoesToASpreadsheetFile) {
    WriteParam("DataSet", "Listelerde Std Kayit Sayisi", "2");
    open();
    const QString path = ExportFilePath("Deneme Listesi", ExportFormat::Xlsx);
    QFile::remove(path);
    trigger(screen_.get(), "AExceleGonder");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    // An .xlsx file starts with the two-byte zip signature.
    EXPECT_TRUE(file.read(2) == "PK") << "an .xlsx is a zip archive";
}

TEST_P(TFStdDevTest, DroppingTheConfigurationNeedsLevelFiveOrTheSystemPassword) {
    open();
    // The stored password is hashed. Level two asks for it, and a wrong answer gives the no-rights
    // message and keeps the FORMLAR row. Level five skips the password, and confirming the drop
    // removes the row even when the layouts are kept.
    WriteParam("Sistem", "Sistem Şifresi", HashPassword("4711"));
    LoginContext::current().Level = 2;
    Responder().expectText("Please Enter System Password", QStringLiteral("1"));
    Responder().expectMessage(MessageKind::Info, "Yetkiniz Yok");
    trigger(screen_.get(), "AFormSil");
    EXPECT_EQ(formRows(), 1);
    LoginContext::current().Level = 5;
    Responder().expectMessage(MessageKind::Confirm, "Kullanıcı Form Dizaynı Silinecektir");
    Responder().expectMessage(MessageKind::Confirm, "Kolon Tasarımları da Silinsin mi", false);
    Responder().expectMessage(MessageKind::Info, "Lütfen Formu Kapatıp Tekrar Açınız");
    trigger(screen_.get(), "AFormSil");
    EXPECT_EQ(formRows(), 0);
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

// AKullaniciMenu stays hidden while no TDMENU rows exist. After reopening, only rows whose FORMADI
// is this screen become items of mnuKullanici, so FBaska's row is left out.
TEST_P(TFStdDevTest, TheUserMenuOfTheScreenIsBuiltFromItsRows) {
    open();
    EXPECT_FALSE(screen_->action("AKullaniciMenu")->isVisible()) << "no rows, no menu";
    sql("INSERT INTO TDMENU (FORMADI,CAPTION,USTMENU,TUR,KOMUT) VALUES "
        "('FStdDeneme','Fiyat Güncelle',0,'',''),('FBaska','Başka',0,'','')");
    open();
    EXPECT_TRUE(screen_->action("AKullaniciMenu")->isVisible());
    QStringList captions;
    for (QAction* item : widget<QMenu>(screen_.get(), "mnuKullanici")->actions())
        captions << item->text();
    EXPECT_EQ(captions, QStringList{"Fiyat Güncelle"});
}

TEST_P(TFStdDevTest, TheHelpWindowKeepsTheUsersNotes) {
    open();
    // MemoHelp is read-only. Notes typed in MemoNotes are saved after a confirmation when the
    // window closes, and ReadHelpNotes returns them by screen name.
    Responder().expectModal("pos::TFHelp", [](QObject* window) {
        auto* notes = widget<QPlainTextEdit>(window, "MemoNotes");
        if (!notes)
            return 0;
        EXPECT_TRUE(widget<QPlainTextEdit>(window, "MemoHelp")->isReadOnly());
        notes->setPlainText(QStringLiteral("Fiyatlar KDV dahil."));
        SaveScreenshot(qobject_cast<QWidget*>(window), "stddev-help");
        tap(window, "BtnKapat");
        return result(window);
    });
    Responder().expectMessage(MessageKind::Confirm, "Kullanıcı Notlarında");
    trigger(screen_.get(), "AYardim");
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    EXPECT_EQ(ReadHelpNotes("FStdDeneme"), "Fiyatlar KDV dahil.");
}

TEST_P(TFStdDevTest, ALookupFieldIsChosenFromItsTable) {
    sql("INSERT INTO DOVIZ (KODU,ADI) VALUES ('EUR','Euro'),('USD','Dolar')");
    // addLookup must run before openScreen. It turns Edit_EKKODU into a combo box that shows
    // DOVIZ.ADI and stores DOVIZ.KODU.
    screen_ = std::make_unique<TFStdDev>(DenemeDesign());
    screen_->addLookup("EKKODU", "DOVIZ", "KODU", "ADI");
    ShowAtScreenSize(screen_.get(), QSize(1024, 768));
    ASSERT_TRUE(screen_->openScreen());
    selectRows({0});
    trigger(screen_.get(), "AYenile");
    auto* box = widget<QComboBox>(screen_.get(), "Edit_EKKODU");
    ASSERT_TRUE(box);
    // A1's EKKODU is "EA1", which matches no KODU, so the box shows nothing.
    EXPECT_EQ(box->currentText(), "") << "EA1 is no currency";
    choose(screen_.get(), "Edit_EKKODU", "Euro");
    // activated is emitted by hand, as a user's choice would emit it, and the save then stores the
    // chosen KODU "EUR".
    emit box->activated(box->currentIndex());
    tap(screen_.get(), "BtnKaydet");
    EXPECT_EQ(sql("SELECT EKKODU FROM STDDENEME WHERE KODU='A1'").value().toString(), "EUR");
}

TEST_P(TFStdDevTest, TheFormListShowsTheScreensRowAndItsLaidFields) {
    open();
    sql("INSERT INTO FORMDETAY (FORMDETAYID,FORMADI,ALANADI) VALUES (1,'FStdDeneme','ADI'),"
        "(2,'FStdDeneme','KODU'),(3,'FBaska','X')");
    // AFormTasAc asks the system password first. TFFormList then lists only this screen's FORMLAR
    // row. ADetay shows its two FORMDETAY rows on TSD, leaving FBaska's out, and ADgeri returns to
    // TSG.
    WriteParam("Sistem", "Sistem Şifresi", HashPassword("4711"));
    Responder().expectText("Please Enter System Password", QStringLiteral("4711"));
    Responder().expectModal("pos::TFFormList", [](QObject* window) {
        auto* view = widget<QTableView>(window, "DBG");
        if (!view)
            return 0;
        EXPECT_EQ(qobject_cast<QWidget*>(window)->windowTitle(), "Form Listesi");
        EXPECT_EQ(view->model()->rowCount(), 1) << "only this screen's row";
        EXPECT_EQ(view->model()->index(0, 0).data().toString(), "FStdDeneme");
        view->setCurrentIndex(view->model()->index(0, 0));
        trigger(window, "ADetay");
        EXPECT_EQ(widget<QTabWidget>(window, "PC")->currentWidget()->objectName(), "TSD");
        EXPECT_EQ(widget<QTableView>(window, "DBD")->model()->rowCount(), 2);
        tap(window, "ADgeri");
        EXPECT_EQ(widget<QTabWidget>(window, "PC")->currentWidget()->objectName(), "TSG");
        return 0;
    });
    trigger(screen_.get(), "AFormTasAc");
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

// reject with an unsaved insert asks first. Declining keeps the window open in Insert. Accepting
// closes it without saving, so there are still five rows.
TEST_P(TFStdDevTest, ClosingWithUnsavedChangesAsksFirst) {
    open();
    trigger(screen_.get(), "AEkle");
    type(screen_.get(), "Edit_KODU", "K1");
    Responder().expectMessage(MessageKind::Confirm, "Kaydetmeden kapatıyorsunuz", false);
    screen_->reject();
    EXPECT_TRUE(screen_->isVisible());
    EXPECT_EQ(screen_->mainSet().state(), TDDSet::State::Insert);
    Responder().expectMessage(MessageKind::Confirm, "Kaydetmeden kapatıyorsunuz", true);
    screen_->reject();
    EXPECT_FALSE(screen_->isVisible());
    EXPECT_EQ(count("STDDENEME"), 5);
}

POS_DB_TEST_SUITE(TFStdDevTest);

} // namespace
} // namespace pos::test
