#pragma once

// Streams as the platform's serialiser writes them, built record by record.

#include "StreamBuilder.h"
#include "engine/base/DateTime.h"

namespace nrbf_test {

inline engine::DateTime PlayerFirstStart() {
    return engine::DateTime(2021, 3, 4, 5, 6, 7, 0, engine::DateTimeKind::Utc);
}

// PlayerModel { Name "Ann", Items ["sword", "shield"], Scores {a: 1, b: 2}, FirstStart (UTC),
// Inner {5, "gold"}, Second {7, "silver"} }: the root, then the list, the dictionary and the two inner
// objects by forward reference, the second one by ClassWithId; the list's spare capacity as a null
// run; the dictionary's comparer and its key-value pairs (value types, negative ids).
inline std::vector<uint8_t> PlayerStream() {
    const std::string string = Core("System.String");
    const std::string int32 = Core("System.Int32");
    const std::string pair = PairOf(string, int32);
    const int64_t date = PlayerFirstStart().Ticks() | (int64_t{1} << 62);
    StreamBuilder s;
    s.Header(1).Library(2, GameLibrary);
    s.Class(1, "PlayerModel",
            {Str("Name"), Sys("Items", ListOf(string)), Sys("Scores", DictionaryOf(string, int32)),
             Prim("FirstStart", PtDateTime), Cls("Inner", "PlayerModel+InnerModel", 2),
             Cls("Second", "PlayerModel+InnerModel", 2)},
            2);
    s.String(3, "Ann").Reference(4).Reference(5).I64(date).Reference(6).Reference(7);
    s.Class(4, ListOf(string), {StrArray("_items"), Prim("_size", PtInt32), Prim("_version", PtInt32)}, 0);
    s.Reference(8).I32(2).I32(2);
    s.Class(5, DictionaryOf(string, int32),
            {Prim("Version", PtInt32),
             Sys("Comparer", "System.Collections.Generic.GenericEqualityComparer`1[" + string + "]"),
             Prim("HashSize", PtInt32), Sys("KeyValuePairs", pair + "[]")},
            0);
    s.I32(2).Reference(9).I32(3).Reference(10);
    s.Class(6, "PlayerModel+InnerModel", {Prim("Level", PtInt32), Str("Tag")}, 2);
    s.I32(5).String(11, "gold");
    s.ClassWithId(7, 6).I32(7).String(12, "silver");
    s.ArraySingleString(8, 4).String(13, "sword").String(14, "shield").Nulls256(2);
    s.Class(9, "System.Collections.Generic.GenericEqualityComparer`1[" + string + "]", {}, 0);
    s.BinaryArray(10, 0, {2}, {}, Sys("", pair));
    s.Class(-15, pair, {Str("key"), Prim("value", PtInt32)}, 0).String(16, "a").I32(1);
    s.ClassWithId(-17, -15).String(18, "b").I32(2);
    s.End();
    return s.bytes;
}

// MagicItemsModel with the default boosters {MagicWand: 3, Hint: 3} and an empty unlimited-booster
// dictionary: enumeration keys as value-type records with `value__` (a byte), the object comparer the
// platform records for byte enumerations (shared by both dictionaries), and an empty dictionary
// without KeyValuePairs.
inline std::vector<uint8_t> BoostersStream() {
    const std::string symbol = Game("GameEnums+Symboltems");
    const std::string uint32 = Core("System.UInt32");
    const std::string date = Core("System.DateTime");
    const std::string comparer = "System.Collections.Generic.ObjectEqualityComparer`1[" + symbol + "]";
    const std::string pair = PairOf(symbol, uint32);
    StreamBuilder s;
    s.Header(1).Library(2, GameLibrary);
    s.Class(1, "MagicItemsModel",
            {Sys("MagicItems", DictionaryOf(symbol, uint32)),
             Cls("MagicItemsUnlim", "UserDataModel+MagicItemsUnlimModel", 2)},
            2);
    s.Reference(3).Reference(4);
    s.Class(3, DictionaryOf(symbol, uint32),
            {Prim("Version", PtInt32), Sys("Comparer", comparer), Prim("HashSize", PtInt32),
             Sys("KeyValuePairs", pair + "[]")},
            0);
    s.I32(2).Reference(5).I32(3).Reference(6);
    s.Class(4, "UserDataModel+MagicItemsUnlimModel",
            {Sys("MagicItems", DictionaryOf(symbol, date)), Prim("ImagesCheckCount", PtInt32),
             Prim("FistUnlimActivate", PtBoolean)},
            2);
    s.Reference(7).I32(0).U8(0);
    s.Class(5, comparer, {}, 0);
    s.BinaryArray(6, 0, {2}, {}, Sys("", pair));
    s.Class(-8, pair, {Cls("key", "GameEnums+Symboltems", 2), Prim("value", PtUInt32)}, 0);
    s.Class(-9, "GameEnums+Symboltems", {Prim("value__", PtByte)}, 2).U8(0);
    s.U32(3);
    s.ClassWithId(-10, -8).ClassWithId(-11, -9).U8(1).U32(3);
    s.Class(7, DictionaryOf(symbol, date),
            {Prim("Version", PtInt32), Sys("Comparer", comparer), Prim("HashSize", PtInt32)}, 0);
    s.I32(0).Reference(5).I32(0);
    s.End();
    return s.bytes;
}

} // namespace nrbf_test
