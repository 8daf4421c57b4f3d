/*
 * Places keys in an 11-column grid, each inserting its own text into the single target field. With
 * digits, the ten digit keys fill row 0 and leave column 10 empty, and the 33 letter keys, space
 * included, start at row 1. SİL goes right after the last letter, spans two columns, and either
 * clears the field or removes one character, depending on clearKey.
 */
#include "ui/TouchLetterPad.h"

#include "ui/TouchControls.h"
#include <QGridLayout>
#include <QLineEdit>

namespace pos {

namespace {

// Turkish letters; printed bill series use Latin letters too (Q, W, X).
const QStringList kLetterPadLetters{"A", "B", "C", "Ç", "D", "E", "F", "G", "Ğ", "H", "I",
                                    "İ", "J", "K", "L", "M", "N", "O", "Ö", "P", "Q", "R",
                                    "S", "Ş", "T", "U", "Ü", "V", "W", "X", "Y", "Z", " "};
constexpr int kLetterPadColumns = 11;

} // namespace

TouchLetterPad::TouchLetterPad(QLineEdit* target, bool withDigits, QWidget* parent,
                               ClearKey clearKey)
    : QWidget(parent) {
    setObjectName(QStringLiteral("LetterPad"));
    auto* grid = new QGridLayout(this);
    grid->setSpacing(4);
    int i = 0;
    // i is both the grid position and the suffix of the object name, so letter names are numbered
    // after the digit row when it is shown (the key A is BtnHarf11 then, BtnHarf0 otherwise).
    const auto addKey = [&](const QString& key) {
        QPushButton* button =
            TouchButton(key == QLatin1String(" ") ? QStringLiteral("Boşluk") : key,
                        QStringLiteral("BtnHarf") + QString::number(i), this);
        button->setMinimumWidth(kTouchHeight);
        button->setFocusPolicy(Qt::NoFocus);
        // Using target as the connection context drops the connection when the field is destroyed.
        // The space key shows "Boşluk" but inserts " ".
        connect(button, &QPushButton::clicked, target, [target, key] { target->insert(key); });
        grid->addWidget(button, i / kLetterPadColumns, i % kLetterPadColumns);
        ++i;
    };
    if (withDigits) {
        // The digits in a row of their own, above the letters.
        for (const char* digit : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"})
            addKey(QString::fromLatin1(digit));
        // Jumping to 11 skips the empty eleventh cell of the digit row, so the letters start at
        // column 0 of row 1.
        i = kLetterPadColumns;
    }
    for (const QString& letter : kLetterPadLetters)
        addKey(letter);
    QPushButton* clear = TouchButton(QStringLiteral("SİL"), QStringLiteral("BtnSil"), this);
    clear->setFocusPolicy(Qt::NoFocus);
    if (clearKey == ClearKey::RemovesLast)
        connect(clear, &QPushButton::clicked, target, [target] { target->backspace(); });
    else
        connect(clear, &QPushButton::clicked, target, &QLineEdit::clear);
    // With digits i ends at 11 + 33 = 44, which is row 4, column 0; without them it ends at 33,
    // which is row 3, column 0. SİL covers columns 0 and 1 of that row.
    grid->addWidget(clear, i / kLetterPadColumns, i % kLetterPadColumns, 1, 2);
}

} // namespace pos
