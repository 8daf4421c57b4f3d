/*
 * Turns text lines into raw printer jobs and sends them. ReadRawJobSettings supplies the layout
 * values; LayRawLines and LaySlipLines add page breaks, repeated headers and the condensed and
 * form-feed characters through the shared layPages walk; EncodeRawJob turns the text into bytes,
 * and SplitSlipJob cuts a slip job into one byte job per page. SubmitRawJob hands the bytes to the
 * print queue and reports failures, loudly or, while a QuietRawFailures lives, to the log only;
 * SendRawJob wraps it in an awaitable for coroutine callers.
 */
#include "printing/RawJob.h"

#include "core/AuditLog.h"
#include "core/ProgramFolder.h"
#include "platform/CommandGate.h"
#include "platform/DialogService.h"
#include "platform/HostInfo.h"
#include "platform/PrintQueue.h"
#include "printing/PrintSettings.h"

#include <memory>

namespace pos {

namespace {

const QChar kFormFeed(0x0C);
// With an offset of 15 the slip break test becomes (i + 15) % (first - 15), so first = 40 gives a
// period of 25; ReadRawJobSettings refuses first slip lengths of 15 or less, which would make that
// divisor zero or negative.
constexpr int kSlipFollowingOffset = 15; // later slip pages hold 25 lines with the defaults

// A rule line is recognised by two groups of dashes separated by one or two blanks.
bool isHeaderRule(const QString& line) {
    return line.contains(QLatin1String("-- --")) || line.contains(QLatin1String("--  --"));
}

void discoverHeader(const QStringList& lines, QString& header1, QString& header2) {
    if (!header1.isEmpty())
        return;
    // Starts at index 3, so a rule in the first three lines is ignored; the line above the first
    // rule found becomes header1 and the rule itself header2. Without a match both stay empty and
    // no headers are repeated.
    for (int i = 3; i < lines.size(); ++i) {
        if (isHeaderRule(lines[i])) {
            header1 = lines[i - 1];
            header2 = lines[i];
            return;
        }
    }
}

// Walks the growing list; `isBreak` decides after which line a page ends.
QStringList layPages(QStringList lines, QString header1, QString header2,
                     const RawJobSettings& settings, const QString& breakTail,
                     const std::function<bool(int index)>& isBreak) {
    if (lines.isEmpty())
        return lines;
    if (settings.condensed)
        lines[0] += QChar(0x0F);
    discoverHeader(lines, header1, header2);
    const bool header = !header1.isEmpty();
    // lines.size() is read on every pass because inserted headers grow the list; the inserted
    // header lines are walked too and count toward the next page.
    for (int i = 0; i < lines.size(); ++i) {
        // No break after the first or the last line, and none at all when linesPerPage is 0, which
        // switches off the slip breaks as well.
        if (settings.linesPerPage == 0 || i == 0 || i == lines.size() - 1 || !isBreak(i))
            continue;
        lines[i] += breakTail;
        if (header) {
            lines.insert(i + 1, header1);
            lines.insert(i + 2, header2);
        }
    }
    if (settings.formFeedAtEnd)
        lines << QString(kFormFeed);
    return lines;
}

} // namespace

RawJobSettings ReadRawJobSettings() {
    const QString station = HostInfo::current().computerName;
    RawJobSettings s;
    s.condensed = StationRawCondensed(station);
    s.formFeedAtEnd = StationRawFormFeedAtEnd(station);
    const int lines = StationRawPageLines(station);
    // A page of one line would divide by zero; negative pages make no sense.
    if (lines == 1 || lines < 0) {
        ShowWarning(QStringLiteral("\"DOS Çıktı Satır Sayısı\" %1 olamaz (0 veya en az 2); 55 "
                                   "kullanılıyor.")
                        .arg(lines));
        s.linesPerPage = 55;
    } else {
        s.linesPerPage = lines;
    }
    const int slip = FirstSlipPageLines();
    if (slip <= kSlipFollowingOffset) {
        ShowWarning(QStringLiteral("\"1.Sayfada Adisyon kalemleri sayisi\" %1 olamaz (en az %2); "
                                   "40 kullanılıyor.")
                        .arg(slip)
                        .arg(kSlipFollowingOffset + 1));
        s.firstSlipLines = 40;
    } else {
        s.firstSlipLines = slip;
    }
    s.slipInSeparateJobs = StationSlipPagesInSeparateJobs(station);
    return s;
}

QStringList LayRawLines(QStringList lines, QString header1, QString header2,
                        const RawJobSettings& settings) {
    // With 55 lines per page every is 54, so breaks follow indices 54, 108, 162 and so on; every >
    // 0 keeps the modulo away from zero.
    const int every = settings.linesPerPage - 1;
    return layPages(std::move(lines), std::move(header1), std::move(header2), settings,
                    QString(kFormFeed), [every](int i) { return every > 0 && i % every == 0; });
}

QStringList LaySlipLines(QStringList lines, QString header1, QString header2,
                         const RawJobSettings& settings) {
    // offset is captured by reference and changes at the first break, so it relies on layPages
    // asking in index order; each call starts again at 0.
    int offset = 0;
    const int first = settings.firstSlipLines;
    // The slip printer's partial cut follows each page.
    const QString tail = QString(kFormFeed) + QChar(27) + QChar(99) + QChar(48) + QChar(4);
    return layPages(std::move(lines), std::move(header1), std::move(header2), settings, tail,
                    [&offset, first](int i) {
                        // Before the first break offset is 0 and the test is i % first; with first
                        // = 40 the breaks fall after indices 40, then 60, 85, 110.
                        if ((i + offset) % (first - offset) != 0)
                            return false;
                        offset = kSlipFollowingOffset;
                        return true;
                    });
}

QByteArray EncodeRawJob(const QStringList& lines, const RawJobSettings& settings) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += EncodeForPrinter(line, settings.codePage) + "\r\n";
    return bytes;
}

QList<QByteArray> SplitSlipJob(const QStringList& lines, const RawJobSettings& settings) {
    QList<QStringList> pieces{{}};
    for (const QString& line : lines) {
        pieces.last() << line;
        // A line holding a form feed closes its piece and stays in it; the empty piece left after
        // a trailing form feed is dropped, and an empty job gives no pieces.
        if (line.contains(kFormFeed))
            pieces.append(QStringList{});
    }
    if (pieces.last().isEmpty())
        pieces.removeLast();
    QList<QByteArray> jobs;
    for (int p = 0; p < pieces.size(); ++p) {
        QStringList piece = pieces[p];
        if (p > 0) {
            for (int blank = 0; blank < 11; ++blank)
                piece.insert(1, QString());
        }
        jobs << EncodeRawJob(piece, settings);
    }
    return jobs;
}

namespace {

// The printer's answer to a command's job; the program takes no input until it arrives.
class RawJobAnswer {
public:
    RawJobAnswer(QString printer, QByteArray bytes)
        : printer_(std::move(printer)), bytes_(std::move(bytes)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> resume) {
        // waiting_ is reset in the callback before resume, so it spans only the time between
        // submitting and the answer.
        waiting_ = std::make_unique<CommandGate::Waiting>();
        // The queue answers from the event loop, never from inside this call.
        SubmitRawJob(printer_, bytes_, &context_, [this, resume](const RawPrintResult& result) {
            result_ = result;
            waiting_.reset();
            resume.resume();
        });
    }
    RawPrintResult await_resume() const { return result_; }

private:
    QString printer_;
    QByteArray bytes_;
    // Gone with the command: an answer after that resumes nothing.
    QObject context_;
    std::unique_ptr<CommandGate::Waiting> waiting_;
    RawPrintResult result_;
};

} // namespace

namespace {
bool g_quietRawFailures = false;
} // namespace

// Saves the flag it found and restores it on destruction, so guards nest: the end of an inner
// guard leaves the flag true while an outer one lives.
QuietRawFailures::QuietRawFailures() : before_(g_quietRawFailures) {
    g_quietRawFailures = true;
}

QuietRawFailures::~QuietRawFailures() {
    g_quietRawFailures = before_;
}

Task<RawPrintResult> SendRawJob(QString printer, QByteArray bytes) {
    co_return co_await RawJobAnswer(std::move(printer), std::move(bytes));
}

void SubmitRawJob(const QString& printer, const QByteArray& bytes, QObject* context,
                  std::function<void(const RawPrintResult&)> done) {
    PrinterAddress address = PrinterAddress::parse(printer);
    if (address.kind == PrinterAddress::Kind::File) {
        // A printer file of the settings is written inside the program folder only.
        QString why;
        // An empty name means fileInside refused the path; its reason becomes part of the error,
        // and done still receives the failed result.
        address.name = ProgramFolder::fileInside(address.name, &why);
        if (address.name.isEmpty()) {
            RawPrintResult refused;
            refused.error = QStringLiteral("Yazıcı %1: %2").arg(printer, why);
            HandleError(refused.error);
            if (done)
                done(refused);
            return;
        }
    }
    // Decided when the job goes: the answer comes later, from the event loop.
    const bool quiet = g_quietRawFailures;
    PrintQueue::instance().submit(address, bytes, ReadRawPrintOptions(), context,
                                  [done, quiet](const RawPrintResult& result) {
                                      if (!result.ok) {
                                          // Loud: a slip that never arrives must not pass
                                          // unnoticed (a quiet caller tells it).
                                          if (quiet)
                                              LogError(result.error);
                                          else
                                              HandleError(result.error);
                                      }
                                      if (done)
                                          done(result);
                                  });
}

} // namespace pos
