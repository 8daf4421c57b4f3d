#include "auth/CardTrackCollector.h"

namespace pos {

QString CardTrackCollector::add(const QString& chunk) {
    buffer_ += chunk;
    const int at = marker_.isEmpty() ? 0 : buffer_.indexOf(marker_);
    // The marker followed by `length` characters; the card text starts at the marker, as the
    // stored cards were read.
    if (at < 0 || length_ <= 0 || buffer_.size() - at - marker_.size() < length_)
        return {};
    const QString card = buffer_.mid(at, length_);
    buffer_.clear();
    return card;
}

} // namespace pos
