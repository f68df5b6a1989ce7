#pragma once
// The daily-reward panel on "Claim money_2": once a day the notification
// scheduler offers the day's coins of a five-day ladder (30, 60, 90, 120, 150,
// then 30 again); the player claims them with "Claim money_1" or the Back key.
//
// Offer (ShowDailyRewards): the day follows the stored "DailyRewadsLevel" L
// (the day offered last, 1 to 5): day L + 1 when the offer comes within
// durationMultiPlicator seconds of the moment it became due, else day 1 (the
// streak is broken); day 1 after day 5 and when L is missing or not 1 to 4.
// The level is stored at offer time, so an unclaimed offer keeps the streak.
// The marker "Claim money_0" moves to the day, its first child shows the
// amount, the panel slides in ("Colect coins sialzi") and the claim button's
// collider comes on.
//
// Claim (GetDailyRewards): only while an offer waits, that is while the claim
// button's collider is on. The first claim switches it off, so a second one
// while the panel is still sliding out (the Back key sees it "in" for a
// while) is refused: one offer never pays twice. It pays the stored level's
// coins, plays the points sound, slides the panel out, bursts 30 particles
// from "coins collected" and frees Parser.isInterfaceBusy.
#include <array>
#include <string>

#include "engine/core/clock.hpp"
#include "engine/scene/component.hpp"

class DailyRewards : public eng::ComponentOf<DailyRewards> {
public:
    static constexpr const char* kTypeName = "DailyRewards";
    static constexpr const char* kLevelKey = "DailyRewadsLevel";
    static constexpr const char* kClip = "Colect coins sialzi";
    static constexpr int kDays = 5;
    static constexpr int kClaimParticles = 30;

    // Offers the reward that became due at `notyfDate` (local time).
    void ShowDailyRewards(const eng::DateTime& notyfDate);
    // The same with the date-time as text (the engine's one format), as the
    // scheduler calls it by name; a text that does not parse offers nothing
    // and gives Parser.isInterfaceBusy back (logged).
    void ShowDailyRewards(const std::string& notyfDate);
    // Claims the offered reward; false (logged) when none waits.
    bool GetDailyRewards();
    // The ladder index (0 to 4) an offer at `now` picks.
    int dayIndex(const eng::DateTime& notyfDate, const eng::DateTime& now) const;
    // An offer waits to be claimed (the claim button's collider is on).
    bool offerWaits() const;

    const std::array<int, kDays>& winCoins() const { return arrWinCoins; }
    const std::array<float, kDays>& positions() const { return arrPosition; }
    int duration() const { return durationMultiPlicator; }

    const eng::MethodTable* methods() const override;

private:
    void claimFromMethodTable() { GetDailyRewards(); }
    void showFromMethodTable(const std::string& notyfDate) { ShowDailyRewards(notyfDate); }
    void setClaimButton(bool on) const;
    eng::GameObject* find(const char* name) const;

    std::array<int, kDays> arrWinCoins{30, 60, 90, 120, 150};
    std::array<float, kDays> arrPosition{-0.4918685f, -0.2589254f, -0.02598333f, 0.2131119f, 0.4602766f};
    int durationMultiPlicator = 86400;
};
