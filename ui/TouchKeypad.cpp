/*
 * Lays out digit keys in a three-column grid, then 0, 00 and Sil, an optional Login key and any
 * keys added later, all in rows below. Every typing key inserts into activeField(). That field is
 * the registered field that was last focused or pressed, tracked through an event filter on each
 * field given to addField. If that field is gone or none was touched yet, the first registered
 * field is used.
 */
#include "ui/TouchKeypad.h"

#include "ui/TouchControls.h"

#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace pos {

namespace {
constexpr int kKeySize = 72;
} // namespace

TouchKeypad::TouchKeypad(QLineEdit* defaultField, bool withLogin, QWidget* parent)
    : QWidget(parent), active_(defaultField) {
    setObjectName(QStringLiteral("Keypad"));
    auto* grid = new QGridLayout(this);
    grid_ = grid;
    grid->setSpacing(6);
    const auto key = [this](const QString& text, const QString& name) {
        return makeKey(text, name);
    };
    for (int digit = 1; digit <= 9; ++digit) {
        const QString text = QString::number(digit);
        QPushButton* button = key(text, QStringLiteral("Btn") + text);
        // Digit d goes to row (d-1)/3, column (d-1)%3: 1 to 3 fill row 0, and 5 lands at row 1,
        // column 1.
        grid->addWidget(button, (digit - 1) / 3, (digit - 1) % 3);
        connect(button, &QPushButton::clicked, this, [this, text] { type(text); });
    }
    // "0" beside "00": a password with a single zero must be possible to type.
    for (const auto& [text, column] :
         {std::pair{QStringLiteral("0"), 0}, std::pair{QStringLiteral("00"), 1}}) {
        QPushButton* button = key(text, QStringLiteral("Btn") + text);
        grid->addWidget(button, 3, column);
        // The init-capture copies the structured binding, which a lambda cannot capture directly
        // before C++20.
        connect(button, &QPushButton::clicked, this, [this, text = text] { type(text); });
    }
    QPushButton* clear = key(QStringLiteral("Sil"), QStringLiteral("BtnSil"));
    grid->addWidget(clear, 3, 2);
    // Sil empties the whole active field; it does not remove only the last character.
    connect(clear, &QPushButton::clicked, this, [this] {
        if (QLineEdit* field = activeField())
            field->clear();
    });
    if (withLogin) {
        QPushButton* login = key(QStringLiteral("Login"), QStringLiteral("BtnLogin"));
        // Login spans all three columns of row 4. Without it row 4 stays empty, because extra keys
        // start at row 5 either way.
        grid->addWidget(login, 4, 0, 1, 3);
        connect(login, &QPushButton::clicked, this, &TouchKeypad::loginClicked);
    }
    addField(defaultField);
}

QPushButton* TouchKeypad::makeKey(const QString& text, const QString& name) {
    QPushButton* button = TouchButton(text, name, this);
    button->setMinimumSize(kKeySize, kKeySize);
    button->setFocusPolicy(Qt::NoFocus);
    QFont font = button->font();
    font.setPointSize(18);
    font.setBold(true);
    button->setFont(font);
    return button;
}

QPushButton* TouchKeypad::addKey(const QString& text, const QString& typed, const QString& name) {
    QPushButton* button = makeKey(text, name);
    // Below the digits and the login key, three to a row.
    grid_->addWidget(button, 5 + extraKeys_ / 3, extraKeys_ % 3);
    ++extraKeys_;
    connect(button, &QPushButton::clicked, this, [this, typed] { type(typed); });
    return button;
}

void TouchKeypad::addField(QLineEdit* field) {
    // Null and already-known fields are ignored, so the filter is installed at most once per
    // field.
    if (!field || fields_.contains(field))
        return;
    fields_ << field;
    field->installEventFilter(this);
}

QLineEdit* TouchKeypad::activeField() const {
    // active_ is a QPointer, so it reads null once its field is destroyed, and the fallback is the
    // first field in registration order.
    return active_ ? active_.data() : (fields_.isEmpty() ? nullptr : fields_.first());
}

bool TouchKeypad::eventFilter(QObject* watched, QEvent* event) {
    // A mouse press counts as well as a focus change, so touching a field makes it the target.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)
        if (auto* field = qobject_cast<QLineEdit*>(watched); field && fields_.contains(field))
            active_ = field;
    // The event is only observed, never consumed, so the field still handles it normally.
    return QWidget::eventFilter(watched, event);
}

void TouchKeypad::type(const QString& digits) {
    if (QLineEdit* field = activeField())
        field->insert(digits);
}

} // namespace pos
