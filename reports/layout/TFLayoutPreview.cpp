/*
 * Shows a prepared report, owned by the dialog, one rendered page at a time in a scroll area with
 * previous, next, print and close buttons. showPage renders the chosen page afresh on each call
 * and keeps the page label and button states in step. Printing is left to the callback passed in;
 * the dialog closes as accepted only when that callback returns true.
 */
#include "reports/layout/TFLayoutPreview.h"

#include "platform/RawPrint.h"
#include "reports/layout/LayoutRender.h"
#include "ui/TouchControls.h"
#include "ui/Translation.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScroller>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace pos {

namespace {

// The preview shows a page about this many pixels wide (a slip larger, an A4 page smaller).
constexpr double kPrintPreviewWidth = 680.0;

} // namespace

TFLayoutPreview::TFLayoutPreview(const QString& name, PreparedLayout report,
                                 std::function<bool()> print, QWidget* parent)
    : QDialog(parent), report_(std::move(report)), print_(std::move(print)) {
    setObjectName(QStringLiteral("TFLayoutPreview"));
    setWindowTitle(name + QStringLiteral(" - Önizleme"));
    auto* layout = new QVBoxLayout(this);
    view_ = new QScrollArea(this);
    view_->setObjectName(QStringLiteral("pageView"));
    view_->setWidgetResizable(false);
    view_->setAlignment(Qt::AlignHCenter);
    image_ = new QLabel;
    image_->setObjectName(QStringLiteral("pageImage"));
    view_->setWidget(image_);
    QScroller::grabGesture(view_->viewport(), QScroller::LeftMouseButtonGesture); // finger drag
    layout->addWidget(view_, 1);
    auto* buttons = new QHBoxLayout;
    prior_ = TouchButton(QStringLiteral("< Önceki"), QStringLiteral("btnOnceki"), this);
    next_ = TouchButton(QStringLiteral("Sonraki >"), QStringLiteral("btnSonraki"), this);
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("lblSayfa"));
    pageLabel_->setAlignment(Qt::AlignCenter);
    auto* printButton = TouchButton(QStringLiteral("&Yazdır"), QStringLiteral("btnYazdir"), this);
    auto* closeButton = TouchButton(QStringLiteral("&Kapat"), QStringLiteral("btnKapat"), this);
    buttons->addWidget(prior_);
    buttons->addWidget(pageLabel_, 1);
    buttons->addWidget(next_);
    buttons->addSpacing(24);
    buttons->addWidget(printButton);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
    connect(prior_, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    // An empty callback makes the button do nothing; false keeps the dialog open for another try
    // or close.
    connect(printButton, &QPushButton::clicked, this, [this] {
        if (print_ && print_())
            accept();
    });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    resize(720, 640);
    setWindowState(windowState() | Qt::WindowMaximized); // the terminals' screens are small
    // Called last, because showPage uses the label and both page buttons.
    showPage(0);
}

void TFLayoutPreview::showPage(int page) {
    // With no pages the image stays empty and page_ stays 0.
    if (report_.pages.empty()) {
        pageLabel_->setText(QStringLiteral("Sayfa yok"));
        prior_->setEnabled(false);
        next_->setEnabled(false);
        return;
    }
    // Requests past either end land on the first or last page.
    page_ = std::clamp(page, 0, pageCount() - 1);
    const LayoutPage& shown = report_.pages[std::size_t(page_)];
    // An 80 mm slip: 680/80 = 8.5, clamped to 8, 640 pixels; a 210 mm page: 3.24, about 680
    // pixels; a 297 mm page: clamped to 3, 891 pixels.
    const double dotsPerMm = std::clamp(kPrintPreviewWidth / std::max(shown.width, 1.0), 3.0, 8.0);
    image_->setPixmap(QPixmap::fromImage(RenderLayoutPage(shown, dotsPerMm)));
    image_->adjustSize();
    pageLabel_->setText(QStringLiteral("Sayfa %1 / %2").arg(page_ + 1).arg(pageCount()));
    prior_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < pageCount());
}

} // namespace pos
