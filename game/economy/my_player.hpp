#pragma once
// The coin wallet (a static class) and the process-wide photo-mode flag.
// The balance lives in the preference store under "myMoney"; every change is
// stored and flushed at once and shown on the scene object "Money".
// 1000 coins are granted once, on the first start ("isFirstStart").
// The balance saturates at the 32-bit bounds instead of wrapping around.
namespace eng {
class Prefs;
class Scene;
}

class MyPlayer {
public:
    static constexpr const char* kFirstStartKey = "isFirstStart";
    static constexpr const char* kMoneyKey = "myMoney";
    static constexpr int kStartMoney = 1000;

    static int isFirstStart;
    static bool isInPhotoMode;
    static int myMoney;

    static void SetPlayer();
    static void SetMyMoney();
    static void AddMoney(int pare);
    static void SpentMoney(int pare);
    static bool isEnoughMoney(int pare);

    // The scene whose "Money" object shows the balance (none: not shown).
    static void bind(eng::Scene* scene) { scene_ = scene; }
    static void reset();

private:
    static eng::Scene* scene_;
    static bool missingMoneyLogged_;
};
