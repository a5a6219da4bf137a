// The text form must give back every byte of a file, print the shape modders rely on,
// and refuse a faulty text at the line that is wrong.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "files/byte_layout.h"
#include "files/text_form.h"

namespace korvane {
namespace {

// Two records are compared through their stored form instead of their memory, so padding between
// fields cannot make equal records differ. The buffer is sized by StoredSize and filled from
// offset 0.
template <class T>
Bytes StoredBytes(const T& value) {
  Bytes bytes(StoredSize<T>(), 0);
  WriteStored(MutableByteView(bytes), 0, value);
  return bytes;
}

// -1 when equal; otherwise the first offset that differs (or the shorter size).
long long FirstDifference(const Bytes& a, const Bytes& b) {
  // Only the common length is scanned, so neither index can run past the shorter buffer.
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return static_cast<long long>(i);
  // Reached when the common part is equal. Sizes 3 and 5 then give 3, the first offset that just
  // one of them has.
  return a.size() == b.size() ? -1 : static_cast<long long>(n);
}

// The newline on both sides makes the match cover a whole line: "Game.Speed = 6" is not found in
// "Game.Speed = 65535". The very first line of a text can't match, as no newline stands before it;
// a game dump opens with a '#' line, so no field is lost that way.
bool HasLine(const std::string& text, const std::string& line) {
  return text.find("\n" + line + "\n") != std::string::npos;
}

// Matches the beginning of a line only, so a path that turns up inside a quoted string or a
// comment is not taken for a field. As in HasLine, the first line of the text is out of reach.
bool HasLineStarting(const std::string& text, const std::string& start) {
  return text.find("\n" + start) != std::string::npos;
}

// A game and map with something in every kind of field: signed and unsigned scalars at
// their extremes, strings needing escapes and one with bytes past its length, lists,
// nested records, the last entries of the big tables, and zero entries between them.
struct RichGame {
  // Fields the constructor leaves alone must be zero: the tests expect untouched entries to be
  // left out of the dump and untouched top-level fields to print as 0 or false.
  std::unique_ptr<TGame> game = std::make_unique<TGame>();
  std::unique_ptr<TMap> map = std::make_unique<TMap>();

  // ParseGameText applies the checks of a loaded file, so each value here has to pass them as well
  // as fit its type: Crp 18 is the top of 0..18 and Ground -3 lies within -10..10.
  // PrintsOneNamedLeafPerLine spells many of these values out, so a change here needs the same
  // change there.
  RichGame() {
    TGame& g = *game;
    // The quotes must come back as \" and the byte e9, which is outside ASCII, as \xe9.
    g.ScenarioName = "Jena \"14th\" caf\xe9";
    g.Editable = true;
    g.StartX = 1;
    g.EndX = 43;
    g.EndY = 32;
    g.Speed = 65535;
    // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an int,
    // so a minus sign before it would not give an int constant.
    g.checksum = -2147483647 - 1;
    g.Weather.PrevRain[2] = true;
    g.Weather.Ground = -3;
    // The order is year, month, day, period. All three dates must exist in the calendar and
    // Conclude must not come before Start, or the parser refuses the dump.
    g.Start = g.Current = {1806, 10, 8, 1};
    g.Conclude = {1806, 10, 31, 7};
    g.Sides[2].Fog = 2;
    g.Sides[2].CheckSum = -123456789;
    g.Cities[12].Name = "Saalfeld";
    // "Saalfeld" fills chars[0] to chars[7]. With chars[8] left at zero, the bytes past the length
    // are 00 ff 1a, which the dump prints as "tail 00ff1a"; the zeros after chars[10] are not
    // printed.
    g.Cities[12].Name.chars[9] = '\xff';
    g.Cities[12].Name.chars[10] = '\x1a';
    g.Cities[12].LX = 17;
    g.Cities[12].Spls = 400;
    g.Cities[88].Name = "Berlin";
    g.Cities[88].VP = 255;
    // A control character within the length of the string is part of its text, so it is printed as
    // the escape \x01 and not as a tail.
    g.Ldrs[19].Name = "Kalkreuth\x01";
    g.CrpsHQ[3].ID = "III";
    g.CrpsHQ[3].OX = {{4, 5, 6}};
    g.CrpsHQ[3].ReceivedOrders = {1806, 10, 9, 3};
    g.Brgd[96].Name = "Last\\one";
    g.Brgd[96].Active = true;
    g.Brgd[96].Crp = 18;
    g.Brgd[96].RetreatU = -5;
    // The remainder runs 1 to 6, then 0, and so on, which keeps each step inside Route's range of
    // 0..6 while neighbouring values differ. A shifted or swapped element would therefore show.
    for (int i = 1; i <= 20; ++i) g.Brgd[96].Route[i] = static_cast<Byte>(i % 7);
    g.Brgd[96].RouteMarched[10] = 6;
    g.Messenger[500].Dvns[12] = 96;
    g.GenReports[300].Written = {1806, 10, 14, 2};
    g.CaptReports[40].Town = 88;
    g.VPS.Current = -40;
    g.VPS.Wins[1][2] = 7;
    g.VPS.AllowFreeDeploy = true;

    // The two indexes appear in the same order in the path, so this cell is printed as Map[3][17].
    TerrainMap& cell = (*map)[3][17];
    cell.Active = true;
    cell.Terrain = kWoods;
    // River is indexed from 0, unlike Route, and a list prints from its first element whatever its
    // base. This value therefore leads the line "River = 3 0 0 0".
    cell.River[0] = kMajorRiver;
    cell.Road[6] = 1;
    // Of two indexes the outer one goes into the path and the inner one becomes the position in
    // the list: the value ends the line Map[3][17].Stack[2] as the last of 15.
    cell.Stack[2][15] = 96;
    cell.LastStrngth[1] = 12000;
    (*map)[43][32].Terrain = kClear;
  }
};

// The stored bytes show that nothing was lost on the way in, tails after strings included. The
// second dump must also equal the first, so the text of a game does not drift when it is dumped
// and compiled again.
TEST(TextForm, DumpParseWriteGivesTheSameBytes) {
  RichGame rich;
  std::string text = DumpGameText(*rich.game, rich.map.get());

  auto game = std::make_unique<TGame>();
  auto map = std::make_unique<TMap>();
  // Starts as the opposite of the expected result, so the test fails if the parser leaves it
  // unset.
  bool hasMap = false;
  Status s = ParseGameText(text, "rich.txt", *game, *map, hasMap);
  ASSERT_TRUE(s.ok()) << s.message();
  EXPECT_TRUE(hasMap);
  // The offset of the first difference appears in the failure message and can be looked up in the
  // layout document.
  EXPECT_EQ(FirstDifference(StoredBytes(*game), StoredBytes(*rich.game)), -1);
  EXPECT_EQ(FirstDifference(StoredBytes(*map), StoredBytes(*rich.map)), -1);
  EXPECT_EQ(DumpGameText(*game, map.get()), text);
}

// A list of plain values counts as one leaf and takes one line. In a table of lists each row gets
// its own line, so Wins gives Wins[1] = 0 7 and Wins[2] = 0 0.
TEST(TextForm, PrintsOneNamedLeafPerLine) {
  RichGame rich;
  std::string text = DumpGameText(*rich.game, rich.map.get());

  // HasLine and HasLineStarting need a newline before their match, so the text has to open with a
  // line that is no field.
  EXPECT_EQ(text.front(), '#');
  for (const char* line : {
           R"(Game.ScenarioName = "Jena \"14th\" caf\xe9")",
           R"(Game.Brgd[96].Name = "Last\\one")",
           "Game.Editable = true",
           "Game.GameOver = false",
           "Game.Speed = 65535",
           "Game.checksum = -2147483648",
           "Game.Weather.PrevRain = false true",
           "Game.Weather.Ground = -3",
           "Game.Start.Year = 1806",
           "Game.Sides[2].CheckSum = -123456789",
           "Game.Cities[12].Name = \"Saalfeld\" tail 00ff1a",
           "Game.Cities[88].VP = 255",
           R"(Game.Ldrs[19].Name = "Kalkreuth\x01")",
           "Game.CrpsHQ[3].OX = 4 5 6",
           "Game.CrpsHQ[3].ReceivedOrders.Period = 3",
           "Game.Brgd[96].RetreatU = -5",
           "Game.Brgd[96].Route = 1 2 3 4 5 6 0 1 2 3 4 5 6 0 1 2 3 4 5 6",
           "Game.Messenger[500].Dvns = 0 0 0 0 0 0 0 0 0 0 0 96",
           "Game.VPS.Wins[1] = 0 7",
           "Game.VPS.Wins[2] = 0 0",
           "Map[3][17].River = 3 0 0 0",
           "Map[3][17].Stack[2] = 0 0 0 0 0 0 0 0 0 0 0 0 0 0 96",
           "Map[43][32].Terrain = 1",
       })
    EXPECT_TRUE(HasLine(text, line)) << line;

  // All-zero table entries are left out; top-level fields and fields of a printed
  // entry are printed even when zero.
  for (const char* start : {"Game.Brgd[1].", "Game.Brgd[95].", "Game.Sides[1].", "Game.Cities[1].",
                            "Game.Messenger[1].", "Map[1][1].", "Map[3][16]."})
    EXPECT_FALSE(HasLineStarting(text, start)) << start;
  EXPECT_TRUE(HasLine(text, "Game.Brgd[96].Losses = 0"));
  EXPECT_TRUE(HasLine(text, "Game.DayNbr = 0"));
}

// The days a game record must have to compile: a start, the current day and an end.
constexpr const char* kDateLines =
    "Game.Start.Year = 1806\nGame.Start.Month = 10\nGame.Start.Day = 8\n"
    "Game.Current.Year = 1806\nGame.Current.Month = 10\nGame.Current.Day = 8\n"
    "Game.Conclude.Year = 1806\nGame.Conclude.Month = 10\nGame.Conclude.Day = 15\n";

// No field says whether a game has a map; the parser tells it from the presence of Map lines. The
// dump has to keep at least one such line for a map, even though entries that are all zero are
// otherwise left out.
TEST(TextForm, MapLinesTellWhetherThereIsAMap) {
  auto zeroGame = std::make_unique<TGame>();
  // A game left entirely at zero would be refused, since 0000-00-00 is not a day of the calendar.
  zeroGame->Start = zeroGame->Current = {1806, 10, 8, 1};
  zeroGame->Conclude = {1806, 10, 15, 4};
  auto zeroMap = std::make_unique<TMap>();
  auto game = std::make_unique<TGame>();
  auto map = std::make_unique<TMap>();
  // Set to true so that the first parse has to clear it; the second parse then has to turn it back
  // on.
  bool hasMap = true;

  ASSERT_TRUE(ParseGameText(DumpGameText(*zeroGame, nullptr), "a.txt", *game, *map, hasMap));
  EXPECT_FALSE(hasMap);
  // An all-zero map is still a map: its first cell is printed so compile writes the file.
  std::string withMap = DumpGameText(*zeroGame, zeroMap.get());
  EXPECT_TRUE(HasLine(withMap, "Map[1][1].Terrain = 0"));
  ASSERT_TRUE(ParseGameText(withMap, "b.txt", *game, *map, hasMap));
  EXPECT_TRUE(hasMap);
}

// What an editor or a human hand may change without harm: indentation, CRLF endings, blank lines,
// missing or extra spaces around '=', tabs between values, leading zeros in an index and either
// case in hex digits. Inside quotes, '=' and '#' are plain text.
TEST(TextForm, AcceptsHandEditedLayout) {
  const std::string text = std::string() +
                           "  # edited by hand\r\n"
                           "\r\n"
                           "Game.Speed=3\r\n"
                           "\tGame.ScenarioName   =  \"A = B # not a comment\"  \r\n"
                           "Game.Brgd[07].Route =  1\t2 3 4 5 6 0 0 0 0 0 0 0 0 0 0 0 0 0   1\n"
                           "Game.Cities[2].Name = \"\\x41\\x62c\" tail 0A0b\n" +
                           std::string(kDateLines);
  auto game = std::make_unique<TGame>();
  auto map = std::make_unique<TMap>();
  // True beforehand, so a text without Map lines must clear it.
  bool hasMap = true;
  Status s = ParseGameText(text, "hand.txt", *game, *map, hasMap);
  ASSERT_TRUE(s.ok()) << s.message();
  EXPECT_FALSE(hasMap);
  EXPECT_EQ(game->Speed, 3);
  EXPECT_EQ(game->ScenarioName.str(), "A = B # not a comment");
  // Index 07 is read as 7, and the list fills Route from 1: the sixth value lands in Route[6] and
  // the twentieth in Route[20].
  EXPECT_EQ(game->Brgd[7].Route[6], 6);
  EXPECT_EQ(game->Brgd[7].Route[20], 1);
  // An escape takes exactly two hex digits, so \x62c is the letter b followed by a plain c, not
  // one longer number.
  EXPECT_EQ(game->Cities[2].Name.str(), "Abc");
  // The tail starts right after the text: three characters occupy chars[0] to chars[2], so its
  // first byte goes to chars[3].
  EXPECT_EQ(game->Cities[2].Name.chars[3], '\x0a');
  EXPECT_EQ(game->Cities[2].Name.chars[4], '\x0b');
}

// One faulty text and its expected answer. The message is compared in full, so a change of wording
// in the parser needs the same change here. A fault tied to no line has a message that starts with
// a space instead of a number.
struct Refusal {
  const char* lines;    // placed after a comment and a blank line, so they start at line 3
  const char* message;  // the whole message after "<file>:"
};

// GoogleTest finds this overload through the namespace of Refusal and uses it to show the
// parameter of a case. Without it the struct would be printed as raw bytes.
void PrintTo(const Refusal& r, std::ostream* os) {
  *os << r.lines;
}

class TextFormRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(TextFormRefusal, NamesFileLineAndFault) {
  // The comment and the blank line put the first faulty line at 3, which also shows that skipped
  // lines still count.
  std::string text = std::string("# header\n\n") + GetParam().lines + "\n";
  auto game = std::make_unique<TGame>();
  auto map = std::make_unique<TMap>();
  bool hasMap = false;
  Status s = ParseGameText(text, "bad.txt", *game, *map, hasMap);
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.message(), std::string("bad.txt:") + GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFormRefusal,
    ::testing::Values(
        // Paths.
        Refusal{"Game.Brgd[1].Strength = 3",
                "3: unknown path Game.Brgd[1].Strength: TBrigade has no field Strength"},
        Refusal{"Gaem.Speed = 1", "3: unknown path Gaem.Speed: a path starts with Game or Map"},
        Refusal{"AI.CurGameNbr = 1",
                "3: unknown path AI.CurGameNbr: a path starts with Game or Map"},
        Refusal{"Game.Brgd[97].Active = true", "3: Game.Brgd[97]: index outside 1..96"},
        Refusal{"Game.Brgd[0].Active = true", "3: Game.Brgd[0]: index outside 1..96"},
        Refusal{"Map[44][1].Terrain = 1", "3: Map[44]: index outside 1..43"},
        Refusal{"Game.Brgd.Active = true",
                "3: unknown path Game.Brgd.Active: expected an index [1..96] after Game.Brgd"},
        Refusal{"Game.Weather = 1",
                "3: Game.Weather is a record (TWeather); give each of its fields on its own line"},
        Refusal{"Game.Brgd[5].Route[2] = 1",
                "3: Game.Brgd[5].Route takes all its 20 values on one line, not one by one"},
        Refusal{"Game.Speed.Max = 1", "3: unknown path Game.Speed.Max: Game.Speed has no parts"},
        Refusal{"Game.Speed 3", "3: expected <path> = <value>, found 'Game.Speed 3'"},
        Refusal{" = 3", "3: expected a path before '='"},
        // Values of the wrong kind or outside their type.
        Refusal{"Game.GameOver = 1", "3: Game.GameOver: expected true or false, found '1'"},
        Refusal{"Game.Speed = fast", "3: Game.Speed: expected a whole number, found 'fast'"},
        Refusal{"Game.Speed =", "3: Game.Speed: expected a whole number, found nothing"},
        Refusal{"Game.Speed = 1 2", "3: Game.Speed: expected a whole number, found '1 2'"},
        Refusal{"Game.Cities[1].VP = 300",
                "3: Game.Cities[1].VP: 300 is outside 0..255, the range of a Byte"},
        Refusal{"Game.Speed = -1", "3: Game.Speed: -1 is outside 0..65535, the range of a Word"},
        Refusal{"Game.Weather.Ground = -129",
                "3: Game.Weather.Ground: -129 is outside -128..127, the range of a ShortInt"},
        Refusal{"Game.checksum = 2147483648",
                "3: Game.checksum: 2147483648 is outside -2147483648..2147483647, the range of "
                "an Integer"},
        // Strings.
        Refusal{"Game.ScenarioName = Jena",
                "3: Game.ScenarioName: expected a string in double quotes, found 'Jena'"},
        Refusal{"Game.Cities[1].Name = \"ABCDEFGHIJKLMNOPQR\"",
                "3: Game.Cities[1].Name: the string has 18 characters, more than its 17"},
        Refusal{"Game.Cities[1].Name = \"ABCDEFGHIJKLMNOP\" tail 0102",
                "3: Game.Cities[1].Name: a tail of 2 bytes does not fit after 16 characters "
                "in 17"},
        Refusal{"Game.Cities[1].Name = \"a\\qb\"",
                "3: Game.Cities[1].Name: unknown escape '\\q' in a string (use \\\", \\\\ or "
                "\\xHH)"},
        Refusal{"Game.Cities[1].Name = \"abc",
                "3: Game.Cities[1].Name: the string has no "
                "closing quote"},
        Refusal{"Game.Cities[1].Name = \"abc\" extra",
                "3: Game.Cities[1].Name: unexpected 'extra' after the string"},
        Refusal{"Game.Cities[1].Name = \"abc\" tail 0g",
                "3: Game.Cities[1].Name: the tail is not hex: '0g'"},
        // Lists.
        Refusal{"Game.Brgd[5].Route = 1 2 3", "3: Game.Brgd[5].Route: has 3 values, expected 20"},
        Refusal{"Game.Weather.PrevRain = true maybe",
                "3: Game.Weather.PrevRain: value 2: expected true or false, found 'maybe'"},
        // Duplicates, however the index is spelled.
        Refusal{"Game.Speed = 1\nGame.Speed = 2", "4: Game.Speed is set twice (first on line 3)"},
        Refusal{"Game.Brgd[5].LX = 1\n# between\nGame.Brgd[05].LX = 2",
                "5: Game.Brgd[5].LX is set twice (first on line 3)"},
        // The checks of a loaded file, reported at the line that set the value.
        Refusal{"Game.Speed = 1\nGame.Brgd[12].Crp = 25",
                "4: Game.Brgd[12].Crp is 25, outside 0..18"},
        Refusal{"Game.Weather.Ground = -11", "3: Game.Weather.Ground is -11, outside -10..10"},
        Refusal{"Map[3][17].Terrain = 8", "3: Map[3][17].Terrain is 8, outside 0..7"},
        // Stray characters after a string, however few.
        Refusal{"Game.ScenarioName = \"Jena\" x",
                "3: Game.ScenarioName: unexpected 'x' after the string"},
        Refusal{"Game.ScenarioName = \"Jena\"tai",
                "3: Game.ScenarioName: unexpected 'tai' after the string"},
        Refusal{"Game.ScenarioName = \"Jena\" tail",
                "3: Game.ScenarioName: unexpected 'tail' after the string"},
        Refusal{"Game.ScenarioName = \"", "3: Game.ScenarioName: the string has no closing quote"},
        Refusal{"Game.Cities[1].Name = \"a\\x4\"",
                "3: Game.Cities[1].Name: unknown escape '\\x4\"' in a string (use \\\", "
                "\\\\ or \\xHH)"},
        // What the names and dates of a record mean.
        Refusal{"Game.ScenarioName = \"../Jena\"", "3: Game.ScenarioName holds a folder separator"},
        Refusal{"Game.ScenarioName = \"Jena\\x00his\"",
                "3: Game.ScenarioName holds a NUL character"},
        Refusal{"Game.Start.Year = 1806\nGame.Start.Month = 10\nGame.Start.Day = 8\n"
                "Game.Current.Year = 1806\nGame.Current.Month = 10\nGame.Current.Day = 8\n"
                "Game.Conclude.Year = 1806\nGame.Conclude.Month = 2\nGame.Conclude.Day = 30",
                "11: Game.Conclude is 1806-02-30, a day the calendar does not have"},
        Refusal{"Game.Start.Year = 1806\nGame.Start.Month = 10\nGame.Start.Day = 8\n"
                "Game.Current.Year = 1806\nGame.Current.Month = 10\nGame.Current.Day = 8\n"
                "Game.Conclude.Year = 1806\nGame.Conclude.Month = 10\nGame.Conclude.Day = 7",
                "11: Game.Conclude is 1806-10-07, before Start 1806-10-08"},
        Refusal{"Game.Speed = 1", " Game.Start is 0000-00-00, a day the calendar does not have"}));

TEST(TextForm, ListProblemIsReportedAtTheListLine) {
  std::string text =
      "Game.Speed = 1\nGame.Brgd[12].Route = 0 7 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
  auto game = std::make_unique<TGame>();
  auto map = std::make_unique<TMap>();
  bool hasMap = false;
  Status s = ParseGameText(text, "bad.txt", *game, *map, hasMap);
  EXPECT_EQ(s.message(), "bad.txt:2: Game.Brgd[12].Route[2] is 7, outside 0..6");
}

// The history takes the same road as a game, with AI as its root, and must also survive it byte
// for byte. Entries are set deep in nested tables and as negative numbers, so indexes and signs
// are both put to the test.
TEST(TextForm, HistoryRoundTripsUnderAI) {
  auto ai = std::make_unique<TAI>();
  ai->CurGameNbr = 3;
  ai->GameSits[16].Completed = true;
  ai->GameSits[16].FinalTurn = 31;
  ai->TurnMatch[2][32] = 9;
  ai->CityH[16][32][88].FriendlyStrengthHere = 41000;
  ai->CityH[1][2][3].Side = 1;
  // Element 2 of three, so the list prints as "0 -70 0" with the zeros around it kept.
  ai->FrenchPersonality[3].AttackConcLevel[2] = -70;
  ai->PrussianPersonality[1].DefendSaxony[3] = true;

  std::string text = DumpHistoryText(*ai);
  EXPECT_TRUE(IsHistoryText(text));
  EXPECT_TRUE(HasLine(text, "AI.CityH[1][2][3].Side = 1"));
  EXPECT_TRUE(HasLine(text, "AI.FrenchPersonality[3].AttackConcLevel = 0 -70 0"));
  // The entry is all zero and is left out, while CityH[1][2][3] in the same table is printed.
  EXPECT_FALSE(HasLineStarting(text, "AI.CityH[1][1][1]."));

  // A fresh record, so equal bytes can only come from the parsed text.
  auto back = std::make_unique<TAI>();
  Status s = ParseHistoryText(text, "h.txt", *back);
  ASSERT_TRUE(s.ok()) << s.message();
  EXPECT_EQ(FirstDifference(StoredBytes(*back), StoredBytes(*ai)), -1);
  EXPECT_EQ(DumpHistoryText(*back), text);

  // The two kinds of text must be told apart by their content. Each parser also refuses the
  // other's root: this one takes only AI, and ParseGameText only Game or Map.
  EXPECT_FALSE(IsHistoryText(DumpGameText(TGame{}, nullptr)));
  s = ParseHistoryText("Game.Speed = 1\n", "h.txt", *back);
  EXPECT_EQ(s.message(), "h.txt:1: unknown path Game.Speed: a path starts with AI");
}

}  // namespace
}  // namespace korvane
