// A small campaign with a history record in memory, for the computer opponent's tests.
#pragma once

#include <memory>
#include <string>

#include "headless_frontend.h"
#include "state/campaign.h"
#include "support/campaign_builder.h"

namespace korvane::testing {

struct AiCampaign {
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);

  // `side` is the side the computer commands; the other is a human player's.
  explicit AiCampaign(Word side = kPrussia) : computer(side) {
    c->Game.Sides[kFrance].Control = computer != kFrance;
    c->Game.Sides[kPrussia].Control = computer != kPrussia;
    c->Game.ScenarioNbr = 2;
    c->AI[computer] = std::make_unique<TAI>();
    ai().CurGameNbr = 1;
    ai().GameSits[1].Personality = 1;
  }
  Word computer;
  TGame& g() { return c->Game; }
  TAI& ai() { return *c->AI[computer]; }
  TFrenchPersonality& french() { return ai().FrenchPersonality[1]; }
  TPrussianPersonality& prussian() { return ai().PrussianPersonality[1]; }

  // A town at a fixed number: the rules name some towns by number.
  Word Town(Word t, Word x, Word y, Word side, Byte vp = 0) {
    TCities& town = c->Game.Cities[t];
    town.Active = true;
    town.Name = "Town " + std::to_string(t);
    town.LX = x;
    town.LY = y;
    town.Side = static_cast<Byte>(side);
    town.VP = vp;
    c->Map[x][y].Side = static_cast<Byte>(side);
    return t;
  }
};

}  // namespace korvane::testing
