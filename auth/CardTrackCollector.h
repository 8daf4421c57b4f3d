#pragma once

#include <QString>
#include <utility>

namespace pos {

// Collects what a card reader sends until a whole card number is there: the start marker
// followed by enough characters; the card text is that many characters from the marker on.
class CardTrackCollector {
public:
    CardTrackCollector(QString marker, int length) : marker_(std::move(marker)), length_(length) {}
    // The card text once complete (the collected input is then dropped), else empty.
    QString add(const QString& chunk);
    void clear() { buffer_.clear(); }

private:
    QString marker_;
    int length_;
    QString buffer_;
};

} // namespace pos
