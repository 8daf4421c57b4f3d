// The user-to-user messages.
#include "core/schema/Catalogue.h"

namespace pos {

// Adds MESAJ to the Main role. ALAN and OKUNDU form its one column group, and GONDEREN and ALAN
// match USER.KODU's 20-character width.
void RegisterMessageTables(Catalogue& c) {
    using T = ColumnType;
    c.addTable(DatabaseRole::Main,
               {"MESAJ",
                {Col("MESAJID", T::Identity), Col("GONDEREN", T::Text, 20),
                 Col("ALAN", T::Text, 20), Col("ALANNADI", T::Text, 50), Col("MESAJ", T::Memo),
                 Col("TARIH", T::DateTime), Col("OKUNDU", T::SmallInt)},
                {"MESAJID"},
                {},
                {{"ALAN", "OKUNDU"}}});
}

} // namespace pos
