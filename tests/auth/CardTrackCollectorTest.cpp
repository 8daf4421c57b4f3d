/*
 * Table test of CardTrackCollector: each case feeds its chunks in order to a fresh collector and
 * compares what the last add returns. Text before the marker is dropped, and the track is the
 * first length characters counted from the marker. It comes back only once more than length
 * characters follow from the marker: for length 12, "XY1234567890" gives nothing; for length 2,
 * "AB7" gives nothing and "AB79" gives "AB".
 */
#include "auth/CardTrackCollector.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

namespace pos::test {
namespace {

TEST(CardTrackCollectorTest, ATrackIsTakenFromItsMarkerOnceItIsComplete) {
    struct Case {
        const char* what;
        QStringList chunks;
        QString marker;
        int length;
        QString expected; // after the last chunk
    };
    const std::vector<Case> cases = {
        {"one chunk", {"XY123456789012"}, "XY", 12, "XY1234567890"},
        {"noise before the marker", {"%%XY12", "3456", "78901234"}, "XY", 12, "XY1234567890"},
        {"not yet complete", {"XY1234567890"}, "XY", 12, ""},
        {"no marker", {"1234567890123456"}, "XY", 12, ""},
        {"short cards", {";A", "B7"}, "AB", 2, ""},
        {"short cards complete", {";AB7", "9"}, "AB", 2, "AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CardTrackCollector collector(c.marker, c.length);
        QString got;
        for (const QString& chunk : c.chunks)
            got = collector.add(chunk);
        EXPECT_EQ(got, c.expected);
    }
}

} // namespace
} // namespace pos::test
