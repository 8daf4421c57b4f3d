#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace pos {

// The message window of ShowInfo ("&Evet" only) and Confirm ("&Evet" and "&Hayır").
class TFMesaj : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDesignedWidth = 520;
    static constexpr int kDesignedHeight = 220;

    // `text` is what is shown; `sourceText` the message as written, for correcting its
    // translation by a double click.
    TFMesaj(const QString& text, const QString& sourceText, bool withNo, QWidget* parent = nullptr);

    // Shows the window modally; true when "&Evet" was pressed.
    static bool run(const QString& text, const QString& sourceText, bool withNo);

    // The height of the window for a message: 30 pixels more per full 50 characters.
    static int heightFor(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LblMesajDblClick();

    QString sourceText_;
    QLabel* LblMesaj = nullptr;
    QPushButton* BtnEvet = nullptr;
    QPushButton* BtnHayir = nullptr;
};

} // namespace pos
