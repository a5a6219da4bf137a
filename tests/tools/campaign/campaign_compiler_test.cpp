// The campaign compiler on small sources written by each test: how rivers fall on hex
// sides, how roads become hex exits and connections, where roads may cross rivers, what
// the scenario records hold, and what the compiler refuses.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "campaign/compiler.h"
#include "campaign/projection.h"
#include "files/byte_layout.h"
#include "files/game_files.h"
#include "state/history_record.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using campaign::CompileCampaign;
using campaign::CompileOptions;
using campaign::CompileReport;

// The test frame puts one degree of latitude on one hex row and one degree of longitude
// on one hex column, so a test can name any hex's centre.
std::string At(int X, int Y) {
  double lon = ((X - 1) * 82 + 27) / 82.0;
  double lat = 10.0 - ((Y - 1) * 94 + 47 + (X % 2 == 0 ? 47 : 0)) / 94.0;
  char text[64];
  std::snprintf(text, sizeof text, "%.6f %.6f", lat, lon);
  return text;
}

// A river between columns 10 and 11, from above the map to below it.
const double kRiverLon = 806.0 / 82.0;

class CampaignSources : public ::testing::Test {
 protected:
  void SetUp() override {
    files_["terrain.txt"] = "frame north 10 west 0 scale 94 82\n";
    files_["towns.txt"] =
        "57 Magdeburg " + At(10, 2) + " size 4 bridge prussia\n" + "22 Dresden " + At(10, 4) +
        " size 5 bridge prussia\n" + "82 Wittenberg " + At(10, 6) + " size 2 bridge prussia\n" +
        "79 Torgau " + At(10, 8) + " size 2 bridge prussia\n" + "59 Halle " + At(10, 10) +
        " size 4 bridge prussia\n" + "20 Dessau " + At(10, 12) + " size 3 bridge prussia\n" +
        "12 Berlin " + At(13, 3) + " size 5 vp 30 east prussia\n" + "54 Leipzig " + At(6, 4) +
        " size 4 vp 12 prussia\n" + "43 Jena " + At(6, 8) + " size 3 vp 5 france\n" +
        "31 Naumburg " + At(6, 12) + " size 3 prussia\n";
    char river[128];
    std::snprintf(river, sizeof river, "river Elbe major\n  11 %.6f\n  -25 %.6f\nend\n", kRiverLon,
                  kRiverLon);
    files_["rivers.txt"] = river;
    files_["roads.txt"] =
        "lesser Leipzig - Jena - Naumburg - Dessau\n"
        "lesser Leipzig - Magdeburg - Dresden - Wittenberg - Torgau - Halle - Dessau\n"
        "lesser Magdeburg - Berlin\n";
    files_["forces/french.txt"] =
        "army Armée side france nation 1 leader Nap at Jena symbol 1\n"
        "leader Nap nation 1 rank 3 inspire 9 combat 9 admin 9\n"
        "leader Dav nation 1 rank 2 inspire 8 combat 8 admin 8\n"
        "corps III leader Dav at Jena break 5 supplies 10 symbol 5\n"
        "  division Morand id M infantry 10 quality 2 morale 3 symbol 6\n";
    files_["forces/prussian.txt"] =
        "army Armee side prussia nation 4 leader Bru at Berlin symbol 1\n"
        "leader Bru nation 4 rank 3 inspire 5 combat 5 admin 5\n"
        "leader Hoh nation 4 rank 2 inspire 5 combat 5 admin 5\n"
        "corps Hoh leader Hoh at Leipzig break 5 supplies 10 symbol 5\n"
        "  division Grawert id G infantry 12 quality 1 morale 3 symbol 6\n";
    files_["scenarios/test.txt"] =
        "scenario Test number 2\n"
        "start 1806-10-08 morning\n"
        "conclude 1806-10-30\n"
        "forces forces/french.txt forces/prussian.txt\n"
        "victory france marginal 25 campaign 75 decisive 150\n"
        "victory prussia marginal -50 campaign -100 decisive -160\n"
        "supply france comm Jena hospital Jena entry Jena\n"
        "supply prussia comm Berlin entry Berlin\n"
        "hospital Jena 1\n";
  }

  void Append(const std::string& file, const std::string& text) { files_[file] += text; }
  void Replace(const std::string& file, const std::string& from, const std::string& to) {
    std::string& text = files_[file];
    std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  }
  // The line of a source on which `text` first appears.
  int LineOf(const std::string& file, const std::string& text) {
    const std::string& all = files_[file];
    std::size_t at = all.find(text);
    EXPECT_NE(at, std::string::npos) << text;
    return 1 + static_cast<int>(std::count(all.begin(), all.begin() + static_cast<long>(at), '\n'));
  }
  std::string Where(const std::string& file, const std::string& text) {
    return (dir_ / "data").string() + "/" + file + ":" + std::to_string(LineOf(file, text)) + ": ";
  }

  Status Compile(bool pictures = false) {
    fs::path src = dir_ / "data";
    fs::remove_all(src);
    for (const auto& [name, text] : files_) {
      fs::create_directories((src / name).parent_path());
      std::ofstream(src / name, std::ios::binary) << text;
    }
    report_ = {};
    CompileOptions options;
    options.pictures = pictures;
    return CompileCampaign(src, out(), report_, options);
  }
  fs::path out() const { return dir_ / "out"; }

  // The compiled scenario, read and checked as the game reads it.
  std::unique_ptr<GameBlocks> Load() {
    auto blocks = std::make_unique<GameBlocks>();
    Status s = ReadGameBlocks(out() / "Test.ADX", out() / "Test.AMX", out() / "cnxn.ACX", *blocks);
    EXPECT_TRUE(s.ok()) << s.message();
    return blocks;
  }

  testing::TempDir dir_;
  std::map<std::string, std::string> files_;
  CompileReport report_;
};

const TConnect* FindLink(const TConnections& table, Word a, Word b) {
  for (const TConnect& c : table)
    if ((c.City1 == a && c.City2 == b) || (c.City1 == b && c.City2 == a)) return &c;
  return nullptr;
}

// Checks that road exits come in pairs: a road leaving a hex enters its neighbour.
void ExpectRoadExitsPaired(const TMap& map) {
  for (int X = 1; X <= 43; ++X)
    for (int Y = 1; Y <= 32; ++Y)
      for (int dir = 1; dir <= 6; ++dir) {
        if (map[X][Y].Road[dir] == 0) continue;
        auto n = campaign::NeighbourOf(X, Y, dir);
        ASSERT_TRUE(campaign::OnMap(n[0], n[1])) << X << "," << Y;
        EXPECT_NE(map[n[0]][n[1]].Road[Opposite(static_cast<Word>(dir))], 0) << X << "," << Y;
        EXPECT_NE(map[X][Y].Road[0], 0) << X << "," << Y;
      }
}

TEST_F(CampaignSources, AMajorRiverLiesOnEverySideItCrossesWithValueThree) {
  ASSERT_TRUE(Compile().ok()) << Compile().message();
  auto blocks = Load();
  const TMap& map = blocks->Map;
  for (int Y = 1; Y <= 32; ++Y) {
    // Column 10 is even: its north-east and south-east sides face column 11 (the last
    // south-east side leads off the map).
    EXPECT_EQ(map[10][Y].River[2], kMajorRiver) << Y;
    EXPECT_EQ(map[10][Y].River[3], Y < 32 ? kMajorRiver : 0) << Y;
    EXPECT_EQ(map[10][Y].River[1], 0) << Y;
    EXPECT_EQ(map[11][Y].River[1], 0) << Y;
    EXPECT_EQ(map[9][Y].River[2], 0) << Y;
  }
}

TEST_F(CampaignSources, ATownKeepsTheBankItIsGivenAndAMinorRiverIsOne) {
  // A creek flowing east just south of the centres of row 26 (even columns) past the
  // mill; the bank it is given decides on which side of the mill's hex it runs.
  double y = 25 * 94 + 47 + 47 + 10;
  auto atPixel = [](double x, double py) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f %.6f", 10.0 - py / 94.0, x / 82.0);
    return std::string(text);
  };
  for (const char* bank : {"left", "right"}) {
    SetUp();
    Append("towns.txt", "1 Mill " + At(4, 26) + " bridge\n");
    Append("roads.txt", "lesser Naumburg - Mill\n");
    Append("rivers.txt", "river Creek minor\n  " + atPixel(0, y) + "\n  Mill " + bank + "\n  " +
                             atPixel(700, y) + "\nend\n");
    Status s = Compile();
    ASSERT_TRUE(s.ok()) << s.message();
    auto blocks = Load();
    const TMap& map = blocks->Map;
    // Looking downstream (east) the left bank is the north: the river then runs along
    // the mill's southern side, which is the northern side of the hex below it.
    bool left = std::string(bank) == "left";
    EXPECT_EQ(map[4][27].River[1], left ? 1 : 0) << bank;
    EXPECT_EQ(map[4][26].River[1], left ? 0 : 1) << bank;
  }
}

TEST_F(CampaignSources, RoadsBecomePairedExitsAndConnectionsCountTheTownsPassed) {
  Append("towns.txt",
         "2 Aham " + At(2, 20) + "\n3 Bdorf " + At(4, 20) + "\n4 Cstadt " + At(6, 20) + "\n");
  Append("roads.txt", "main Naumburg - Aham - Bdorf - Cstadt\n");
  Status s = Compile();
  ASSERT_TRUE(s.ok()) << s.message();
  auto blocks = Load();
  const TMap& map = blocks->Map;
  ExpectRoadExitsPaired(map);
  // The main road runs from Aham to Bdorf through the hex between them, class 1; the
  // lesser roads are class 2.
  EXPECT_EQ(map[3][20].Road[0] + map[3][21].Road[0], 1);
  EXPECT_EQ(map[6][8].Road[0], 2);  // Jena, on lesser roads only
  int exits = 0;
  for (int dir = 1; dir <= 6; ++dir) exits += map[6][20].Road[dir] != 0;
  EXPECT_EQ(exits, 1);  // Cstadt is the end of its road

  const TConnections& cnxn = blocks->Connections;
  const TConnect* ab = FindLink(cnxn, 2, 3);
  const TConnect* bc = FindLink(cnxn, 3, 4);
  const TConnect* ac = FindLink(cnxn, 2, 4);
  ASSERT_TRUE(ab && bc && ac);
  EXPECT_EQ(ab->DX, 1);
  EXPECT_EQ(ab->DXHex, 2);
  EXPECT_EQ(bc->DX, 1);
  EXPECT_EQ(ac->DX, 2);
  EXPECT_EQ(ac->DXHex, 4);
  // Three towns apart: no entry at all.
  EXPECT_EQ(FindLink(cnxn, 31, 4), nullptr);
  // Each pair once, and the table ends with the last entry.
  int entries = 0;
  for (const TConnect& c : cnxn) entries += c.City1 != 0;
  for (int i = 1; i <= entries; ++i) EXPECT_NE(cnxn[i].City1, 0) << i;
  for (int i = 1; i <= entries; ++i)
    for (int j = i + 1; j <= entries; ++j)
      EXPECT_FALSE(FindLink(cnxn, cnxn[i].City1, cnxn[i].City2) != &cnxn[i] ||
                   (cnxn[j].City1 == cnxn[i].City1 && cnxn[j].City2 == cnxn[i].City2));
}

TEST_F(CampaignSources, ARoadCrossesARiverOnlyAtABridgeTownOrACrossing) {
  // West and East face each other across the Elbe, far from every bridge town.
  Append("towns.txt", "2 West " + At(8, 30) + "\n3 East " + At(12, 30) + "\n");
  Append("roads.txt", "lesser Naumburg - West\nlesser West - East\n");
  Status refused = Compile();
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.message().rfind(Where("roads.txt", "lesser West - East") +
                                        "the road from 'West' to 'East' would wander",
                                    0),
            0u)
      << refused.message();

  // A ford by the river lets the road over there.
  Append("rivers.txt", "crossing Ford " + At(10, 30) + "\n");
  Status s = Compile();
  ASSERT_TRUE(s.ok()) << s.message();
  auto blocks = Load();
  const TMap& map = blocks->Map;
  int crossings = 0;
  for (int X = 1; X <= 43; ++X)
    for (int Y = 1; Y <= 32; ++Y)
      for (int dir = 1; dir <= 3; ++dir) {
        if (map[X][Y].River[dir] == 0 || map[X][Y].Road[dir] == 0) continue;
        ++crossings;
        auto n = campaign::NeighbourOf(X, Y, dir);
        bool atFord = (X == 10 && Y == 30) || (n[0] == 10 && n[1] == 30);
        bool atBridge = X == 10 && (Y == 2 || Y == 4 || Y == 6 || Y == 8 || Y == 10 || Y == 12);
        EXPECT_TRUE(atFord || atBridge) << X << "," << Y << " side " << dir;
      }
  EXPECT_EQ(crossings, 2);  // at Magdeburg for Berlin, at the ford for East
  ExpectRoadExitsPaired(map);
  const TConnect* we = FindLink(blocks->Connections, 2, 3);
  ASSERT_NE(we, nullptr);
  EXPECT_EQ(we->DX, 1);

  // A bridge town in the way makes the link two links.
  Replace("rivers.txt", "crossing Ford " + At(10, 30) + "\n", "");
  Append("towns.txt", "4 Brücke " + At(10, 30) + " bridge\n");
  Replace("roads.txt", "lesser West - East", "lesser West - Brücke - East");
  s = Compile();
  ASSERT_TRUE(s.ok()) << s.message();
  blocks = Load();
  ASSERT_NE(FindLink(blocks->Connections, 2, 3), nullptr);
  EXPECT_EQ(FindLink(blocks->Connections, 2, 3)->DX, 2);
  EXPECT_EQ(FindLink(blocks->Connections, 2, 4)->DX, 1);
}

TEST_F(CampaignSources, TheScenarioRecordsHoldTheTownsForcesAndOptions) {
  Append("forces/prussian.txt",
         "leader Ben nation 5 rank 2 inspire 6 combat 6 admin 5\n"
         "corps Rus leader Ben nation 5 at Berlin break 6 supplies 4 symbol 5 option russian\n"
         "  division Sacken id S infantry 18 quality 2 morale 3 symbol 6\n");
  Append("scenarios/test.txt",
         "allow russian extended\ndepot Leipzig 120\ntown Naumburg side france\n");
  Replace("forces/prussian.txt", "at Leipzig break 5", "at Leipzig to Naumburg to Jena break 5");
  Status s = Compile();
  ASSERT_TRUE(s.ok()) << s.message();
  auto blocks = Load();
  const TGame& g = blocks->Game;
  EXPECT_EQ(g.ScenarioName.str(), "Test");
  EXPECT_EQ(g.ScenarioNbr, 2);
  EXPECT_EQ(g.Start, (TDate{1806, 10, 8, 1}));
  EXPECT_EQ(g.Current, g.Start);
  EXPECT_EQ(g.Conclude.Day, 30);
  EXPECT_EQ(g.Cities[12].Name.str(), "Berlin");
  EXPECT_TRUE(g.Cities[12].EastOfElbe);
  EXPECT_EQ(g.Cities[12].LX, 13);
  EXPECT_EQ(g.Cities[12].LY, 3);
  EXPECT_EQ(g.Cities[54].Spls, 120);
  EXPECT_EQ(g.Cities[31].Side, kFrance);
  EXPECT_FALSE(g.Cities[1].Active);  // no town 1 in these sources
  // Hexes take the side of their nearest town.
  EXPECT_EQ(blocks->Map[6][9].Side, kFrance);    // next to Jena
  EXPECT_EQ(blocks->Map[13][4].Side, kPrussia);  // next to Berlin
  EXPECT_TRUE(g.VPS.AllowRussianIntervention);
  EXPECT_TRUE(g.VPS.AllowExtendedLength);
  EXPECT_FALSE(g.VPS.AllowPrussianMobilization);
  EXPECT_EQ(g.VPS.DecisiveToWin[2], -160);
  // Leaders, corps and divisions in the order written; the army leader commands no corps.
  EXPECT_EQ(g.Ldrs[1].Name.str(), "Nap");
  EXPECT_EQ(g.Ldrs[2].Assigned, 1);
  EXPECT_EQ(g.ArmyHQ[2].Leader, 3);
  EXPECT_EQ(g.ArmyHQ[2].CommSource, 12);
  // The Russian corps waits, with its division, for the option; nothing brings it in
  // on its own.
  const TCorps& rus = g.CrpsHQ[3];
  EXPECT_EQ(rus.ID.str(), "Rus");
  EXPECT_FALSE(rus.Active);
  EXPECT_EQ(rus.Ntn, 5);
  EXPECT_GE(rus.EntryTurn, 250);
  EXPECT_FALSE(g.Brgd[3].Active);
  EXPECT_EQ(g.Brgd[3].Crp, 3);
  EXPECT_EQ(g.Brgd[3].EntryTurn, rus.EntryTurn);
  // A first march is an order already taken in: the queue holds it, the corps passes it on.
  const TCorps& hoh = g.CrpsHQ[2];
  EXPECT_TRUE(hoh.Actv);
  EXPECT_EQ(hoh.OX[1], g.Cities[31].LX);
  EXPECT_EQ(hoh.OY[1], g.Cities[31].LY);
  EXPECT_EQ(hoh.OX[2], g.Cities[43].LX);
  EXPECT_EQ(hoh.OY[2], g.Cities[43].LY);
  EXPECT_EQ(hoh.OX[3], 0);
  EXPECT_FALSE(g.CrpsHQ[1].Actv);  // no march: it holds its ground
  EXPECT_EQ(g.CrpsHQ[1].OX[1], g.CrpsHQ[1].LX);
  // A corps on the map reports what it holds.
  EXPECT_EQ(g.CrpsHQ[2].Infantry, 12);
  EXPECT_EQ(g.CrpsHQ[2].NbrBrgd, 1);
  EXPECT_EQ(g.Brgd[2].Strngth, 12);
  EXPECT_EQ(g.Brgd[2].LX, g.Cities[54].LX);
}

TEST_F(CampaignSources, RefusesBadSourcesWithFileAndLine) {
  struct Case {
    const char* what;
    std::string file, from, to;
    std::string locate;  // text on the refused line, "" for a whole-file message
    std::string message;
  };
  const Case cases[] = {
      {"unknown town", "roads.txt", "Magdeburg - Berlin", "Magdeburg - Bärlin", "Bärlin",
       "unknown town 'Bärlin'"},
      {"two towns on one hex", "towns.txt", "43 Jena", "1 Jenaer " + At(6, 8) + "\n43 Jena",
       "43 Jena", "'Jena' falls in hex 6,8, which already holds 'Jenaer'"},
      {"number outside the table", "towns.txt", "43 Jena", "89 Ninety " + At(2, 2) + "\n43 Jena",
       "89 Ninety", "town number 89 is outside 1..88"},
      {"a number given twice", "towns.txt", "43 Jena", "31 Twice " + At(2, 2) + "\n43 Jena",
       "31 Naumburg", "town number 31 is already 'Twice' (line 9)"},
      {"Berlin missing", "towns.txt", "12 Berlin", "2 Berlin", "",
       "town 12 is missing; the rules read it as Berlin, the first town of the sudden-death "
       "victory"},
      {"a named crossing without a bridge", "towns.txt", "size 2 bridge prussia\n79",
       "size 2 prussia\n79", "82 Wittenberg",
       "town 82 (Wittenberg) is a crossing the rules name and needs 'bridge'"},
      {"a major crossing away from the major river", "towns.txt", "57 Magdeburg " + At(10, 2),
       "57 Magdeburg " + At(8, 2), "57 Magdeburg",
       "town 57 (Magdeburg) is a major crossing to the rules, but no major river runs along its "
       "hex"},
      {"a division off the map", "forces/french.txt", "symbol 6\n", "symbol 6 at 60 1\n",
       "division Morand", "the division's place lies off the map"},
      {"strength above the ration table", "forces/french.txt", "infantry 10", "infantry 26",
       "division Morand", "strength 26 is outside 4..25"},
      {"a symbol that is a number but no picture's", "forces/french.txt", "morale 3 symbol 6",
       "morale 3 symbol inf", "division Morand",
       "symbol 'inf' is not a whole picture number; formations use 1 or 5..255 (2, 3 and 4 are "
       "the depot, hospital and wagon)"},
      {"a fractional symbol", "forces/french.txt", "morale 3 symbol 6", "morale 3 symbol 6.5",
       "division Morand",
       "symbol '6.5' is not a whole picture number; formations use 1 or 5..255 (2, 3 and 4 are "
       "the depot, hospital and wagon)"},
      {"a symbol beyond any int", "forces/french.txt", "morale 3 symbol 6",
       "morale 3 symbol 99999999999", "division Morand",
       "symbol '99999999999' is picture 99999999999; formations use 1 or 5..255 (2, 3 and 4 are "
       "the depot, hospital and wagon)"},
      {"quality out of range", "forces/french.txt", "quality 2", "quality 5", "division Morand",
       "quality 5 is outside 0..4"},
      {"a Kessel corps of another nation", "forces/prussian.txt", "symbol 5\n",
       "symbol 5 option kessel nation 3\n", "corps Hoh",
       "the Kessel option brings in corps of nation 4; this one is nation 3"},
      {"a waiting Prussian corps without the option", "forces/prussian.txt", "symbol 5\n",
       "symbol 5 arrives 4\n", "corps Hoh",
       "a waiting corps of nation 4 would be brought in by the Kessel option; give it the "
       "option instead of a day"},
      {"a fourth objective", "forces/french.txt", "at Jena break",
       "at Jena to Leipzig to Naumburg to Dessau to Halle break", "corps III",
       "a corps marches to at most three places"},
      {"an option no corps answers", "scenarios/test.txt", "hospital Jena 1\n",
       "hospital Jena 1\nallow kessel\n", "allow kessel",
       "the Kessel option is allowed but no corps has 'option kessel'"},
      {"a day the calendar does not have", "scenarios/test.txt", "conclude 1806-10-30",
       "conclude 1807-02-29", "conclude",
       "'1807-02-29' is a day the calendar does not have (month 2 has 28 days)"},
      {"a campaign without end", "scenarios/test.txt", "conclude 1806-10-30", "conclude 9999-10-30",
       "",
       "concludes on 9999-10-30, after 1807-01-10, the latest end of a campaign that starts on "
       "1806-10-08"},
      {"thresholds that overlap", "scenarios/test.txt", "marginal 25", "marginal -60",
       "victory france",
       "France's marginal victory must lie above Prussia's, or one balance would give both"},
  };
  for (const Case& c : cases) {
    SetUp();
    Replace(c.file, c.from, c.to);
    Status s = Compile();
    ASSERT_FALSE(s.ok()) << c.what;
    std::string where =
        c.locate.empty() ? (dir_ / "data").string() + "/" + c.file + ": " : Where(c.file, c.locate);
    EXPECT_EQ(s.message(), where + c.message) << c.what;
  }
}

TEST_F(CampaignSources, RefusesImpassableGroundTheWrongBankOfTheElbeAndTableOverflow) {
  Append("terrain.txt", "area impassable Mountains\n  " + At(2, 15) + "\n  " + At(4, 15) + "\n  " +
                            At(4, 18) + "\n  " + At(2, 18) + "\nend\n");
  Replace("forces/french.txt", "symbol 6\n", "symbol 6 at " + At(3, 16) + "\n");
  Status s = Compile();
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.message(), Where("forces/french.txt", "division Morand") +
                             "division 'Morand' stands on impassable ground (hex 3,16)");

  // With the Elbe named, a town marked east must lie across it from every town marked
  // west.
  SetUp();
  Replace("rivers.txt", "river Elbe", "elbe Elbe\nriver Elbe");
  ASSERT_TRUE(Compile().ok());
  Replace("towns.txt", "size 4 vp 12 prussia", "size 4 vp 12 east prussia");
  s = Compile();
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.message(), Where("towns.txt", "54 Leipzig") +
                             "'Leipzig' is marked east of the Elbe, but the Elbe does not part it "
                             "from 'Dessau', which is marked west of it");

  SetUp();
  std::string leaders;
  for (int i = 0; i < 17; ++i)
    leaders += "leader L" + std::to_string(i) + " nation 4 rank 1 inspire 1 combat 1 admin 1\n";
  Append("forces/prussian.txt", leaders);
  s = Compile();
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.message(), Where("forces/prussian.txt", "leader L15 ") +
                             "more than the 19 leaders the game holds");
}

TEST_F(CampaignSources, HistoryFilesCarryBothNationsPersonalitiesAndNothingElse) {
  Status s = Compile();
  ASSERT_TRUE(s.ok()) << s.message();
  ASSERT_EQ(report_.notes.size(), 2u);  // neither nation's file exists yet
  EXPECT_NE(report_.notes[0].find("personalities/french.txt not found"), std::string::npos);

  Append("personalities/french.txt",
         "AI.FrenchPersonality[2].Strat = 1\nAI.FrenchPersonality[2].AttackTargetRtg = 5 6 7\n");
  Append("personalities/prussian.txt",
         "AI.PrussianPersonality[3].DefendSaxony = true false true\n"
         "AI.PrussianPersonality[3].Satisfaction = -4 0 9\n");
  s = Compile();
  ASSERT_TRUE(s.ok()) << s.message();
  EXPECT_TRUE(report_.notes.empty());
  for (const char* name : {"TestF.his", "TestC.his"}) {
    FileBytes file;
    ASSERT_TRUE(ReadFileBytes(out() / name, StoredSize<TAI>(), file).ok());
    ASSERT_EQ(file.bytes.size(), StoredSize<TAI>());
    auto ai = std::make_unique<TAI>();
    ReadStored(ByteView(file.bytes), 0, *ai);
    EXPECT_EQ(ai->FrenchPersonality[2].Strat, 1);
    EXPECT_EQ(ai->FrenchPersonality[2].AttackTargetRtg[3], 7);
    EXPECT_TRUE(ai->PrussianPersonality[3].DefendSaxony[3]);
    EXPECT_EQ(ai->PrussianPersonality[3].Satisfaction[1], -4);
    // Empty history: no game recorded, no slot chosen.
    EXPECT_EQ(ai->CurGameNbr, 0);
    EXPECT_EQ(ai->GameSits[1].FinalTurn, 0);
  }

  // A nation's file holds that nation's personalities only.
  Append("personalities/french.txt", "AI.PrussianPersonality[1].Strat = 2\n");
  s = Compile();
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.message(), (dir_ / "data").string() +
                             "/personalities/french.txt: sets values outside the French "
                             "personalities; this file holds only those");
}

TEST_F(CampaignSources, ThePicturesPutEveryHexWhereTheMapViewLooksForIt) {
  Status s = Compile(true);
  ASSERT_TRUE(s.ok()) << s.message();
  QImage map(QString::fromStdString((out() / "map.png").string()), "PNG");
  ASSERT_EQ(map.width(), campaign::kMapPictureWidth);
  ASSERT_EQ(map.height(), campaign::kMapPictureHeight);
  // Hex (X, Y) has the top-left corner of its flat top at ((X-1)*82, (Y-1)*94), 47
  // lower in even columns: Jena's marker sits at the centre of hex 6,8 and Dresden's
  // (a capital) at that of hex 10,4.
  auto colour = [&](int X, int Y, double dx, double dy) {
    return map.pixelColor(static_cast<int>((X - 1) * 82 + 27 + dx),
                          static_cast<int>((Y - 1) * 94 + 47 + (X % 2 == 0 ? 47 : 0) + dy));
  };
  EXPECT_EQ(colour(6, 8, 0, 0), QColor(0x9B, 0x1E, 0x1E));
  EXPECT_EQ(colour(10, 4, 0, 0), QColor(0xE8, 0xC8, 0x5A));
  // The river runs on the side between hexes 10,20 and 11,20: blue at the side's middle,
  // paper at the middle of both hexes.
  QColor river = map.pixelColor((9 * 82 + 82 + 9 * 82 + 54) / 2, (19 * 94 + 47 + 19 * 94 + 94) / 2);
  EXPECT_EQ(river, QColor(0x3B, 0x6E, 0xA8));
  EXPECT_NE(colour(10, 20, 0, 0), river);
  EXPECT_NE(colour(11, 20, 0, 0), river);

  QImage jump(QString::fromStdString((out() / "JumpMap.png").string()), "PNG");
  EXPECT_EQ(jump.width(), 120);
  EXPECT_EQ(jump.height(), 96);
}

}  // namespace
}  // namespace korvane
