#include "core/SqliteFunctions.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>
#include <string>

namespace pos {
namespace {

// TurkishFold on the UTF-8 bytes themselves: it runs for every row a typed search reads, and
// the letters it changes are ASCII A-Z and two-byte sequences whose fold keeps their length
// or becomes "i".
void trFold(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const unsigned char* in = sqlite3_value_text(argv[0]);
    const int size = sqlite3_value_bytes(argv[0]);
    std::string out;
    out.reserve(size_t(size));
    for (int i = 0; i < size; ++i) {
        const unsigned char c = in[i];
        const unsigned char next = i + 1 < size ? in[i + 1] : 0;
        if (c >= 'A' && c <= 'Z') {
            out += char(c + ('a' - 'A'));
        } else if (c == 0xC3 && (next == 0x87 || next == 0x96 || next == 0x9C)) { // Ç Ö Ü
            out += char(c);
            out += char(next + 0x20);
            ++i;
        } else if ((c == 0xC4 || c == 0xC5) && next == 0x9E) { // Ğ Ş
            out += char(c);
            out += char(next + 1);
            ++i;
        } else if (c == 0xC4 && (next == 0xB0 || next == 0xB1)) { // İ ı
            out += 'i';
            ++i;
        } else {
            out += char(c);
        }
    }
    sqlite3_result_text(context, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

} // namespace

void RegisterSqliteFunctions(QSqlDatabase& db) {
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    auto* sqlite = *static_cast<sqlite3* const*>(handle.constData());
    if (sqlite)
        sqlite3_create_function(sqlite, "TRFOLD", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                trFold, nullptr, nullptr);
}

} // namespace pos
