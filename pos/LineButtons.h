#pragma once

#include <QWidget>

class QMenu;
class QPushButton;

namespace pos {

class OrderEntry;
class TFDM;

// The line buttons beside the bill grid. They work on the current line of the lines dataset,
// which the bill grid moves.
class LineButtons : public QWidget {
    Q_OBJECT
public:
    LineButtons(TFDM& fdm, OrderEntry& entry, QWidget* parent = nullptr);

    // Captions and layout from the settings (language, take-away and march keys).
    void applySettings();
    // The bill grid's pop-up menu of the same line commands, with returns and complimentary
    // items.
    void attachLinesMenu(QWidget* grid);
    QMenu* linesMenu() const { return linesMenu_; }

signals:
    void linesChanged();

private:
    void run(bool (OrderEntry::*command)());
    void BtnEkIstekClick();
    void BtnIndirimClick();

    TFDM& fdm_;
    OrderEntry& entry_;
    QPushButton* BtnArtir = nullptr;
    QPushButton* BtnAzalt = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnEkIstek = nullptr;
    QPushButton* BtnPaket = nullptr;
    QPushButton* BtnFiyat = nullptr;
    QPushButton* BtnHH = nullptr;
    QPushButton* BtnIade = nullptr;
    QPushButton* BtnIndirim = nullptr;
    QMenu* linesMenu_ = nullptr;
};

} // namespace pos
