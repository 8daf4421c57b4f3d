#pragma once

#include "reports/layout/LayoutFill.h"
#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;
class TDDSet;

namespace pos {

class TDDSet;

// The preview of a prepared report: one page at a time, page buttons, print and close.
class TFLayoutPreview : public QDialog {
    Q_OBJECT
public:
    TFLayoutPreview(const QString& name, PreparedLayout report, std::function<bool()> print,
                    QWidget* parent = nullptr);

    int currentPage() const { return page_; }
    int pageCount() const { return report_.pageCount(); }
    void showPage(int page);
    const PreparedLayout& report() const { return report_; }

private:
    PreparedLayout report_;
    std::function<bool()> print_;
    int page_ = 0;
    QScrollArea* view_ = nullptr;
    QLabel* image_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QPushButton* prior_ = nullptr;
    QPushButton* next_ = nullptr;
};

} // namespace pos
