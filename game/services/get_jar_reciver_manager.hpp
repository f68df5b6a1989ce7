#pragma once
// The receiver of the native plug-in's free-coin messages, on the scene object
// "GetJarReciverManager" (the name the plug-in sends to). It keeps no state:
// every message is booked at once and on its own.
//   ReciveKorvalenFreeCoins "<N>" -> N × 300 coins, "Plusici" and the points
//                                    sound, then "ResetKorvalenFreeCoins" tells
//                                    the plug-in to forget them
//   ReciveJar "<N>"               -> N coins, "Plusici" and the points sound
// N comes from outside: a text that is not a 32-bit decimal integer books
// nothing and sends nothing (logged); N × 300 and the new balance stop at the
// 32-bit bounds. A negative N lowers the balance.
#include <string>

#include "engine/scene/component.hpp"

class GetJarReciverManager : public eng::ComponentOf<GetJarReciverManager> {
public:
    static constexpr const char* kTypeName = "GetJarReciverManager";
    static constexpr int kCoinsPerUnit = 300;
    static constexpr const char* kResetFailure =
        "!!!!!!!!!!!!!!!!!!!!!!!!!!! ERROR Saljem notifikaciju:  RESET COIN";

    bool dontDestroyOnLoad = false;   // set when the receiver is created

    void ReciveKorvalenFreeCoins(const std::string& messageJar);
    void ReciveJar(const std::string& messageJar);

    void awake() override;
    const eng::MethodTable* methods() const override;
};
