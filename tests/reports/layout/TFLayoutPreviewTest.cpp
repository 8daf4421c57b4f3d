/*
 * Drives the layout preview dialog end to end. With the preview setting on, PrintLayoutDirect
 * opens TFLayoutPreview modally. The scripted responder reads the page label, steps to the next
 * page, takes a screenshot and presses print. The test then checks what was seen, that the PDF was
 * written, and that no message or expectation is left over.
 */
#include "reports/layout/TFLayoutPreview.h"
#include "core/ParamStore.h"
#include "tests/reports/layout/LayoutPrintFixture.h"
#include "tests/support/Screenshots.h"
#include "tests/support/WindowDriving.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace pos::test {
namespace {

class TFLayoutPreviewTest : public LayoutPrintFixture {};

TEST_P(TFLayoutPreviewTest, PreviewFirstWhenAskedAndPrintedFromThere) {
    // Fourteen lines on the paged layout make two pages.
    bill(7701, "9", manyLines(14));
    open(7701);
    writeLayout("Adisyon.FR3", pagedBill());
    const QString pdf = program().path("preview.pdf");
    // Print output goes to this PDF, so the print pressed inside the preview leaves a file to
    // check.
    printToPdf(pdf);
    WriteParam("Adisyon", "Once Ekranda Goster", "1");
    QStringList seen;
    Responder().expectModal("pos::TFLayoutPreview", [&seen](QObject* dialog) {
        auto* preview = qobject_cast<TFLayoutPreview*>(dialog);
        if (!preview)
            return 0;
        auto* image = widget<QLabel>(preview, "pageImage");
        seen << textOf(preview, "lblSayfa");
        // One step reaches the last of two pages, so the next button must turn disabled.
        tap(preview, "btnSonraki");
        seen << textOf(preview, "lblSayfa")
             << (widget<QPushButton>(preview, "btnSonraki")->isEnabled() ? "next on" : "next off");
        seen << (image->pixmap().isNull() ? "no page" : "page shown");
        SaveScreenshot(preview, "LayoutPreview");
        tap(preview, "btnYazdir");
        // The dialog's own result after printing is what the modal hands back.
        return preview->result();
    });
    // Page by page is for the printer; the preview prints both pages at once.
    EXPECT_TRUE(PrintLayoutDirect("Adisyon.FR3", &master, &detail, true));
    EXPECT_EQ(seen, QStringList({"Sayfa 1 / 2", "Sayfa 2 / 2", "next off", "page shown"}));
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(Responder().messages(MessageKind::Info).isEmpty());
    // Every queued modal and message expectation was used.
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

POS_DB_TEST_SUITE(TFLayoutPreviewTest);

} // namespace
} // namespace pos::test
