#pragma once

#include "platform/DialogService.h"

#include <QDialog>
#include <QList>
#include <QStyle>
#include <memory>

class QLabel;
class QPushButton;

namespace pos {

// The message and question boxes of the touch terminals: the text large and wrapped, Turkish
// buttons a finger can hit. Each button ends the box with its own result code.
class TouchMessageBox : public QDialog {
    Q_OBJECT
public:
    struct Button {
        QString caption;
        QString name;
        int result;
    };
    // Result codes of the boxes below.
    enum Result { Tamam = 1, Vazgec = 2, Evet = 1, Hayir = 2, YesNoVazgec = 3 };

    TouchMessageBox(const QString& title, const QString& text, QStyle::StandardPixmap icon,
                    int pointSize, const QString& colour, const QList<Button>& buttons,
                    QWidget* parent = nullptr);

    // The system boxes: warning, error and plain messages ("&Tamam"), the yes/no question
    // ("&Evet", "&Hayır", "&Vazgeç"). Null for the kinds the message window shows.
    static std::unique_ptr<TouchMessageBox> ForKind(MessageKind kind, const QString& text,
                                                    QWidget* parent = nullptr);
    // The large POS message: "&Tamam" and, when asked, "&Vazgeç".
    static std::unique_ptr<TouchMessageBox> ForBigMessage(const QString& text, bool showCancel,
                                                          int fontSize, const QString& colour,
                                                          QWidget* parent = nullptr);

    QLabel* textLabel() const { return text_; }
    QList<QPushButton*> buttons() const { return buttons_; }

private:
    QLabel* text_ = nullptr;
    QList<QPushButton*> buttons_;
};

} // namespace pos
