/*
 * Registers the two rights tables in the main database's catalogue. USERD holds one row per group
 * or user code and screen caption, with one small-integer flag per screen action; GARSONGRUPYETKI
 * holds one row per waiter group and POS operation, with YETKIVAR as its flag. The column sets in
 * each table's last list are the ones the rights queries filter by: KODU with FORM, and GGRUPID
 * with ISLEMADI.
 */
#include "auth/AuthSchema.h"

#include "core/schema/Catalogue.h"

namespace pos {

void RegisterAuthSchema(Catalogue& c) {
    using T = ColumnType;
    c.addTable(DatabaseRole::Main,
               {"USERD",
                {Col("USERDID", T::Identity), Col("KODU", T::Text, 20), Col("FGRUBU", T::Text, 50),
                 Col("FORM", T::Text, 150), Col("LISTE", T::SmallInt), Col("EKLE", T::SmallInt),
                 Col("YENILE", T::SmallInt), Col("SIL", T::SmallInt), Col("SEC", T::SmallInt),
                 Col("COGALT", T::SmallInt), Col("YAZDIR", T::SmallInt), Col("DETAY", T::SmallInt),
                 Col("RAPOR", T::SmallInt)},
                {"USERDID"},
                {},
                {{"KODU", "FORM"}, {"FORM"}}});
    // The rows have no natural key; an identity lets the rights editors change single rows.
    c.addTable(DatabaseRole::Main,
               {"GARSONGRUPYETKI",
                {Col("GARSONGRUPYETKIID", T::Identity), Col("GGRUPID", T::Integer),
                 Col("ISLEMADI", T::Text, 100), Col("YETKIVAR", T::SmallInt)},
                {"GARSONGRUPYETKIID"},
                {},
                {{"GGRUPID", "ISLEMADI"}}});
}

} // namespace pos
