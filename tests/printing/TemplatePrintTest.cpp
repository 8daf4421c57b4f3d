/*
 * Exercises template printing. A template file from Tsr is filled from a master and a detail data
 * set and sent where the output kind or a printer address points: the text viewer, a text, CSV or
 * XML file, the template editor, or raw printer bytes. The tests check that command tags reach
 * only real printers, that CSV cells cannot read as formulas, and that names leading out of the
 * program folder are refused and logged. They also check that an older code-page template keeps
 * its command bytes while its letters are re-encoded for the printer. Each test scripts the
 * Responder with the questions and messages it expects.
 */
#include "printing/TemplatePrint.h"

#include "core/ParamStore.h"
#include "core/PasswordHash.h"
#include "core/SqlServices.h"
#include "core/TDDSet.h"
#include "platform/RawPrint.h"
#include "printing/OutputChannel.h"
#include "printing/TFCikti.h"
#include "tests/printing/PrintTestSupport.h"
#include "tests/support/PrinterListener.h"
#include "tests/support/RunTask.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <functional>
#include <vector>

namespace pos::test {
namespace {

class TemplatePrintTest : public OutputKindTest {};

TEST_P(TemplatePrintTest, ATemplateShownOnTheScreenLeavesThePrinterCommandsOut) {
    // With direct DOS output off, the template is shown in the TFCikti viewer, and the modal
    // handler grabs its text before accepting.
    WriteParam("Yazici", "Siparis ve Adisyon Direk Dos Ciktisi Ver", "0");
    sql("INSERT INTO ADISYON (FISCOUNTER, DEPKODU, MASANO, KISI, GARSONKODU) VALUES "
        "(5000001, '05', '14', 2, 'G7')");
    const auto bill = OpenQuery("SELECT * FROM ADISYON WHERE FISCOUNTER=5000001");
    ASSERT_TRUE(bill);
    QString shown;
    Responder().expectModal("pos::TFCikti", [&shown](QObject* window) {
        shown = static_cast<TFCikti*>(window)->viewer()->toPlainText();
        return int(QDialog::Accepted);
    });
    const TemplatePrintResult result =
        Finish(PrintTemplateOutcome("SIPARISMARS.RPF", bill.get(), nullptr, QString()));
    EXPECT_EQ(result.status, TemplatePrintStatus::Shown);
    // The letter size command before the title leaves only the title's own blanks.
    EXPECT_TRUE(shown.contains(QStringLiteral(" ").repeated(20) + "M A R Ş"));
    // No leftover of the command tag, such as a 0 and its blanks, may stand before the title.
    EXPECT_FALSE(shown.contains(QStringLiteral("0") + QString(22, u' ') + "M A R Ş"));
    EXPECT_TRUE(shown.contains("Masa   : 14"));
    // Characters 27 and 29 must be absent, so no printer command byte reaches the screen text.
    EXPECT_FALSE(shown.contains(QChar(27)));
    EXPECT_FALSE(shown.contains(QChar(29)));

    // A template that does not exist is told, not printed.
    Responder().expectMessage(MessageKind::Error, "YOK.RPF");
    // A missing template gives Failed and an error that names the file.
    EXPECT_EQ(Finish(PrintTemplateOutcome("YOK.RPF", bill.get(), nullptr, QString())).status,
              TemplatePrintStatus::Failed);
}

TEST_P(TemplatePrintTest, TemplatesGoToTheChannelTheOutputKindSelects) {
    WriteParam("Yazici", "Siparis ve Adisyon Direk Dos Ciktisi Ver", "0");
    QDir().mkpath(program().path("Tsr"));
    QFile list(program().path("Tsr/Urunler.RPR"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // The template holds a command tag, a title and a detail row with ADI and FIYAT fields.
    list.write("<027069>  Ürün Listesi\n[ADI           ][>FIYAT  ]{}\n");
    list.close();
    sql("INSERT INTO STOK (STOKID, KODU, ADI, SFIYAT1) VALUES (1, '1', 'Çay', 15), "
        "(2, '2', 'Kahve', 60)");
    const auto products = OpenQuery("SELECT ADI, SFIYAT1 AS FIYAT FROM STOK ORDER BY STOKID");
    ASSERT_TRUE(products);
    // Each case gives an output kind, the name typed, the file it should produce and a piece of
    // its content. Kind 5 asks no name and writes XMLDosya.XML.
    const struct {
        int kind;
        const char* answer; // the file name typed
        const char* file;
        const char* content; // what the file holds
    } cases[] = {
        {3, "liste", "Text/liste.Txt", "  Ürün Listesi"}, // text, without printer commands
        {2, "liste", "Text/liste.csv", "ADI;FIYAT\r\nÇay;15\r\nKahve;60\r\n"},
        {5, nullptr, "XMLDosya.XML", "ADI=\"Kahve\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // StandardOutputKind sets where the next template goes for this run.
        StandardOutputKind() = c.kind;
        if (c.answer) {
            Responder().expectText("Dosya Adı", QString::fromLatin1(c.answer));
            Responder().expectMessage(MessageKind::Confirm, "Kaydedilsin mi ?", true);
        }
        EXPECT_EQ(Finish(PrintTemplateOutcome("Urunler.RPR", nullptr, products.get(), {})).status,
                  TemplatePrintStatus::Saved);
        QFile file(program().path(QString::fromLatin1(c.file)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.content))) << text.toStdString();
        // No file kind carries character 27 from the command tag.
        EXPECT_FALSE(text.contains(QChar(27)));
    }

    // The design kind opens a list's template in the editor after the operation password.
    WriteParam("Sistem", "Liste Çıktı Tasarımı", HashPassword("4711"));
    // The operation password is stored as a hash, and the 4711 typed at the prompt must match it
    // before the editor hook runs.
    QString edited;
    TemplateEditor() = [&edited](const QString& path) {
        edited = path;
        return true;
    };
    // Kind 4 hands the template's path under Tsr to the editor instead of printing.
    StandardOutputKind() = 4;
    Responder().expectText("Liste Çıktı Tasarımı", QStringLiteral("4711"));
    EXPECT_EQ(Finish(PrintTemplateOutcome("Masalar.LST", nullptr, nullptr, {})).status,
              TemplatePrintStatus::Edited);
    EXPECT_TRUE(edited.endsWith("Tsr/Masalar.LST"));
    edited.clear();
    // Cancelling the password question shows the refusal and leaves the editor hook uncalled.
    Responder().expectText("Liste Çıktı Tasarımı", std::nullopt);
    Responder().expectMessage(MessageKind::Info, "Yetkiniz Yok");
    EXPECT_FALSE(Finish(PrintTemplate("Masalar.LST", nullptr, nullptr, {})));
    EXPECT_TRUE(edited.isEmpty());
    // The hook captures the local edited by reference, so it is cleared before that variable goes
    // out of scope.
    TemplateEditor() = nullptr;
}

TEST_P(TemplatePrintTest, SpreadsheetCellsThatLookLikeFormulasStayText) {
    WriteParam("Yazici", "Siparis ve Adisyon Direk Dos Ciktisi Ver", "0");
    QDir().mkpath(program().path("Tsr"));
    QFile list(program().path("Tsr/Urunler.RPR"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("[ADI           ][>FIYAT  ]{}\n");
    list.close();
    // Row 4 takes its name from a bound parameter, so the leading tab reaches the database as it
    // is.
    sql("INSERT INTO STOK (STOKID, KODU, ADI, SFIYAT1) VALUES "
        "(1, '=1+1', '=HYPERLINK(\"http://x\";\"tıkla\")', -5), (2, '+90', '@SUM(A1)', 12.5), "
        "(3, '-7', '-2+3', 0), (4, '8', ?, -0.25)",
        {QStringLiteral("\t=1")});
    const auto products = OpenQuery("SELECT KODU, ADI, SFIYAT1 AS FIYAT FROM STOK ORDER BY STOKID");
    ASSERT_TRUE(products);
    StandardOutputKind() = 2;
    Responder().expectText("Dosya Adı", QStringLiteral("formul"));
    Responder().expectMessage(MessageKind::Confirm, "Kaydedilsin mi ?", true);
    EXPECT_EQ(Finish(PrintTemplateOutcome("Urunler.RPR", nullptr, products.get(), {})).status,
              TemplatePrintStatus::Saved);
    // Worked rows: =1+1, +90, @SUM(A1), -7, -2+3 and the tab-led name get a leading apostrophe,
    // while 8 stays bare. The HYPERLINK text holds quotes and a semicolon, so it is wrapped in
    // quotes with the inner quotes doubled. FIYAT values -5, 12.5, 0 and -0.25 are written with a
    // point.
    QFile file(program().path("Text/formul.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Texts get the apostrophe; the numbers of the data set stay numbers, negative ones too.
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              QStringLiteral("KODU;ADI;FIYAT\r\n"
                             "'=1+1;\"'=HYPERLINK(\"\"http://x\"\";\"\"tıkla\"\")\";-5\r\n"
                             "'+90;'@SUM(A1);12.5\r\n"
                             "'-7;'-2+3;0\r\n"
                             "8;'\t=1;-0.25\r\n"));
}

// Names from settings or typed in that point outside the program folder: refused with the
// reason, nothing read or written there.
TEST_P(TemplatePrintTest, NamesThatLeaveTheProgramFolderAreRefused) {
    // A folder beside the program folder, reached with ".." or by its full path.
    QTemporaryDir outside;
    // Names built from this contain "..". The absolute names start from the temporary folder's
    // full path.
    const QString beside = "../" + QFileInfo(outside.path()).fileName() + '/';
    const QString outsideFile = outside.path() + QStringLiteral("/disari");
    const QString up = QStringLiteral("\"..\" ile program klasörünün dışına çıkılamaz");
    const QString absolute = QStringLiteral("tam yol verilemez");
    // A file already waits outside, so an open that went through would have loaded it into the
    // viewer.
    QFile secret(outsideFile + ".Txt");
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("gizli");
    secret.close();
    // Printers are taken from the definitions (else the user would be asked to choose).
    const QStringList printers = {"file:" + outsideFile + ".bin", "file:" + beside + "x.bin",
                                  "file:Cikti/slip.bin"};
    // Departments 00, 01 and 02 get the three file printers as bill printers.
    for (int i = 0; i < printers.size(); ++i)
        WriteParam("Yazici Ayarlari", QStringLiteral("0%1 Nolu Departman Adisyon Yazıcısı").arg(i),
                   printers[i]);
    struct Case {
        const char* what;
        QString typed; // the answer to the file name question, when asked
        QString reason;
        std::function<bool()> act; // true when it went through
    };
    TFCikti viewer({"RAPOR"}, "Satis.RPF");
    // A raw print of X.LST to the given printer address, reduced to whether it went through.
    const auto raw = [](const QString& printer) {
        return Finish(PrintOnRawChannel("X.LST", {"fis"}, {}, {}, printer)).ok();
    };
    // Typed names are relative to "Text/", template names to "Tsr/".
    const std::vector<Case> cases = {
        {"save, up", "../" + beside + "kayit", up, [&] { return viewer.save(); }},
        {"save, absolute", outsideFile + "2", absolute, [&] { return viewer.save(); }},
        {"open, up", "../" + beside + "disari.Txt", up, [&] { return viewer.openFile(); }},
        {"open, absolute", outsideFile + ".Txt", absolute, [&] { return viewer.openFile(); }},
        {"template, up",
         {},
         up,
         [&] {
             return Finish(
                        PrintTemplateOutcome("../" + beside + "ADISYON.RPF", nullptr, nullptr, {}))
                 .ok();
         }},
        {"template, absolute",
         {},
         absolute,
         [&] {
             return Finish(PrintTemplateOutcome(outsideFile + ".RPF", nullptr, nullptr, {})).ok();
         }},
        {"file printer, absolute", {}, absolute, [&] { return raw(printers[0]); }},
        {"file printer, up", {}, up, [&] { return raw(printers[1]); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.typed.isEmpty())
            Responder().expectText("Dosya Adı", c.typed);
        // Each case must be refused with its reason as an error, and all its scripted questions
        // must be used.
        Responder().expectMessage(MessageKind::Error, c.reason);
        EXPECT_FALSE(c.act());
        EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    }
    EXPECT_EQ(viewer.lines(), QStringList{"RAPOR"}) << "nothing was read from outside";
    // The outside folder still holds only the planted file, so nothing was saved or printed there.
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files), QStringList{"disari.Txt"});
    QFile log(program().path("Errors/ErrorLog.Txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The absolute-path refusal must also appear in the error log.
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(absolute));

    // Inside the program folder the same printer kind writes where it is told.
    QDir().mkpath(program().path("Cikti"));
    // The same file printer kind, with a name inside the program folder, writes relative to that
    // folder.
    EXPECT_TRUE(raw(printers[2]));
    QFile slip(program().path("Cikti/slip.bin"));
    ASSERT_TRUE(slip.open(QIODevice::ReadOnly));
    EXPECT_TRUE(slip.readAll().contains("fis"));
}

TEST_P(TemplatePrintTest, TheOrderSlipTemplatePrintsTheLinesWithTheirNotes) {
    PrinterListener kitchen;
    // The kitchen listener is group printer 1 of department 05, and the template is sent to its
    // address.
    WriteParam("Yazici Ayarlari", "05 Nolu Departman 1.GrupYazicisi", kitchen.address());
    sql("INSERT INTO ADISYON (FISCOUNTER, DEPKODU, MASANO, KISI, GARSONKODU) VALUES "
        "(5000009, '05', '31', 4, 'G2')");
    sql("INSERT INTO STOK (STOKID, KODU, ADI) VALUES (1, '1', 'Izgara Köfte'), "
        "(2, '2', 'Çoban Salata')");
    sql("INSERT INTO ADSSATIR (FISCOUNTER, STOKID, ADET, BIRIMFIYAT, ACIKLAMA) VALUES "
        "(5000009, 1, 2, 180, 'az pişmiş'), (5000009, 2, 1, 70, '')");
    const auto bill = OpenQuery("SELECT * FROM ADISYON WHERE FISCOUNTER=5000009");
    // Lines come in the order of COUNTER, each with its product name and amount.
    const auto lines = OpenQuery(
        "SELECT URUN.ADI AS URUNADI, ADSSATIR.*, ADSSATIR.ADET*ADSSATIR.BIRIMFIYAT AS TUTAR "
        "FROM ADSSATIR, STOK URUN WHERE ADSSATIR.STOKID=URUN.STOKID AND FISCOUNTER=5000009 "
        "ORDER BY ADSSATIR.COUNTER");
    ASSERT_TRUE(bill && lines);
    ASSERT_TRUE(Finish(PrintTemplate("SIPARIS.RPF", bill.get(), lines.get(), kitchen.address())));
    const QByteArray bytes = kitchen.received();
    // Quantities print with one decimal and a comma, and the note follows on the next line,
    // indented. Each text is compared after EncodeForPrinter, as the printer receives it.
    for (const QString& expected :
         {QStringLiteral("S İ P A R İ Ş"), QStringLiteral("Masa   : 31"),
          QStringLiteral("     2,0 Izgara Köfte"), QStringLiteral("\r\n         az pişmiş"),
          QStringLiteral("     1,0 Çoban Salata")})
        EXPECT_TRUE(bytes.contains(EncodeForPrinter(expected))) << expected.toStdString();
    EXPECT_TRUE(bytes.contains(QByteArray("\x1d\x56\x42\x00", 4)));
}

// An older template, written in the Windows Turkish code page, with the drawer kick of a
// command tag: the printer gets the kick's very bytes (250 is no "ú" of the code page) and the
// Turkish letters in its own code page.
TEST_P(TemplatePrintTest, AnOlderTemplateSendsItsCommandBytesUnchangedAndItsLettersInTurkish) {
    PrinterListener drawer;
    WriteParam("Yazici Ayarlari", "05 Nolu Departman Adisyon Yazıcısı", drawer.address());
    QDir(program().folder()).mkpath("Tsr");
    QFile file(program().path("Tsr/CEKMECE.RPF"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // "Çekmece Açıldı" in Windows-1254.
    file.write(QByteArray("<027112000025250>\r\n\xc7"
                          "ekmece A\xe7\xfd"
                          "ld\xfd\r\n"));
    file.close();
    // Printed straight to the listener's address with no data sets.
    ASSERT_TRUE(Finish(PrintTemplate("CEKMECE.RPF", nullptr, nullptr, drawer.address())));
    const QByteArray bytes = drawer.received();
    // Both checks print the received bytes in hex on failure, since they are not readable text.
    EXPECT_TRUE(bytes.contains(QByteArray("\x1bp\x00\x19\xfa", 5))) << bytes.toHex().toStdString();
    EXPECT_TRUE(bytes.contains(EncodeForPrinter(QStringLiteral("Çekmece Açıldı"))))
        << bytes.toHex().toStdString();
}

POS_DB_TEST_SUITE(TemplatePrintTest);

} // namespace
} // namespace pos::test
