/*
 * Drives the text output viewer. It saves the viewer's lines to a file under Text after a file
 * name question and a confirmation, then loads that file back. It also prints the text as a PDF
 * page and sends it raw to a printer picked in the TFDosCikti chooser.
 */
#include "printing/TFCikti.h"

#include "core/ParamStore.h"
#include "printing/TFDosCikti.h"
#include "tests/printing/PrintTestSupport.h"
#include "tests/support/PrinterListener.h"
#include "tests/support/RunTask.h"
#include "tests/support/WindowDriving.h"

#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrinterInfo>

namespace pos::test {
namespace {

class TFCiktiTest : public OutputKindTest {};

TEST_P(TFCiktiTest, TheViewerSavesItsTextToAFileAfterTheQuestion) {
    const QStringList lines{"RAPOR", "Çay        2", "Sütlaç     1"};
    TFCikti viewer(lines, "Satis.RPF");
    EXPECT_EQ(viewer.viewer()->toPlainText(), lines.join('\n'));
    EXPECT_TRUE(viewer.viewer()->isReadOnly());
    EXPECT_TRUE(viewer.pageInfo().contains("Satir Sayisi: 3"));

    // Declining the question writes nothing.
    Responder().expectText("Dosya Adı", QStringLiteral("satis"));
    // The typed name satis gets the .Txt ending. Answering no stops before anything is written.
    Responder().expectMessage(MessageKind::Confirm, "satis.Txt Kaydedilsin mi ?", false);
    tap(&viewer, "BtnKaydet");
    EXPECT_FALSE(QFile::exists(program().path("Text/satis.Txt")));

    Responder().expectText("Dosya Adı", QStringLiteral("satis"));
    Responder().expectMessage(MessageKind::Confirm, "satis.Txt Kaydedilsin mi ?", true);
    tap(&viewer, "BtnKaydet");
    QFile file(program().path("Text/satis.Txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds the lines joined with CR LF plus a final CR LF, in UTF-8.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), lines.join("\r\n") + "\r\n");
    file.close();

    // The saved file loads again; e-mail is not offered by this installation.
    TFCikti other({}, {});
    Responder().expectText("Dosya Adı", QStringLiteral("satis.Txt"));
    tap(&other, "BtnAc");
    EXPECT_EQ(other.lines().mid(0, 3), lines);
    Responder().expectMessage(MessageKind::Info, "kullanılamıyor");
    tap(&other, "BtnEmail");

    // Page printing goes to a PDF file when no page printer is chosen.
    if (!QPrinterInfo::defaultPrinter().isNull())
        Responder().expectMessage(MessageKind::Confirm, "PDF dosyası", false);
    // The typed satis.pdf decides the file under Text. The PDF confirmation above is expected only
    // when the machine has a default page printer.
    Responder().expectText("Dosya Adı", QStringLiteral("satis.pdf"));
    EXPECT_TRUE(other.printGraphic());
    QFile pdf(program().path("Text/satis.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

TEST_P(TFCiktiTest, TheViewerSendsItsTextToTheRawPrinterTheUserChooses) {
    PrinterListener printer;
    WriteParam("Yazici Ayarlari", "01 Nolu Departman Adisyon Yazıcısı", printer.address());
    // Both station commands are off, so the printer gets only the text lines, each ended by CR LF.
    WriteStationParam("Printer", "Sayfa Sonu Komutu Gonder", "0");
    WriteStationParam("Printer", "DOS Çıktısında Dar Yazı Komutu Gönder", "0");
    TFCikti viewer({"Kasa Raporu", "Nakit  1.250,00"}, "KASA.LST");
    // The handler selects the listener's address in the chooser's printer list and accepts, as a
    // user would.
    Responder().expectModal("pos::TFDosCikti", [&printer](QObject* window) {
        auto* chooser = static_cast<TFDosCikti*>(window);
        chooser->printerList()->setCurrentIndex(
            chooser->printerList()->findText(printer.address()));
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(Finish(viewer.printText()));
    EXPECT_EQ(printer.received(), QByteArray("Kasa Raporu\r\nNakit  1.250,00\r\n"));
}

POS_DB_TEST_SUITE(TFCiktiTest);

} // namespace
} // namespace pos::test
