/*
 * Adds four table definitions to the catalogue, all under the main database role: MASALAR,
 * GARSONGRUP, OZELLIK and BARKOD. Each is given as a name, its typed columns (text columns with
 * their lengths), the identity column listed on its own, an empty list, and a list of column
 * groups.
 */
#include "pos/PosSchema.h"

#include "core/schema/Catalogue.h"

namespace pos {

void RegisterPosSchema(Catalogue& c) {
    using T = ColumnType;
    // MASALAR's last list holds one group of two columns, DEPART with MASANO. BARKOD's holds two
    // single-column groups, BARKOD and STOKID.
    c.addTable(
        DatabaseRole::Main,
        {"MASALAR",
         {Col("MASAID", T::Identity), Col("DEPART", T::Text, 50), Col("MASANO", T::Text, 50),
          Col("KISIS", T::SmallInt), Col("STATU", T::Integer), Col("XPOS", T::Integer),
          Col("YPOS", T::Integer), Col("MASAGRUP", T::Text, 15), Col("ACIKLAMA", T::Text, 50)},
         {"MASAID"},
         {},
         {{"DEPART", "MASANO"}}});
    c.addTable(DatabaseRole::Main, {"GARSONGRUP",
                                    {Col("GGRUPID", T::Identity), Col("GRUPADI", T::Text, 50),
                                     Col("SIFRE", T::Text, 100)},
                                    {"GGRUPID"},
                                    {},
                                    {}});
    c.addTable(DatabaseRole::Main, {"OZELLIK",
                                    {Col("OZELLIKID", T::Identity), Col("ADI", T::Text, 30),
                                     Col("FIYATI", T::Float), Col("STOKID", T::Integer)},
                                    {"OZELLIKID"},
                                    {},
                                    {{"STOKID"}}});
    c.addTable(DatabaseRole::Main, {"BARKOD",
                                    {Col("BARKODID", T::Identity), Col("STOKID", T::Integer),
                                     Col("BARKOD", T::Text, 50)},
                                    {"BARKODID"},
                                    {},
                                    {{"BARKOD"}, {"STOKID"}}});
}

} // namespace pos
