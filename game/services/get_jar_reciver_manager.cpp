/*
 * Books coins reported by the native plug-in. Each message passes through amountOf(), which
 * rejects unreadable text before the balance is touched; valid amounts go to MyPlayer and then
 * trigger the reward effect. Only the free-coins message is answered with a reset call.
 */
#include "game/services/get_jar_reciver_manager.hpp"

#include <optional>

#include "engine/core/log.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"
#include "game/economy/my_player.hpp"
#include "game/economy/sale_price.hpp"
#include "game/services/host_amount.hpp"
#include "game/services/korvalen_cms.hpp"
#include "game/services/native_plugin.hpp"

// The receiver lives for the whole run; this game has one scene, so marking
// it is all that surviving scene loads takes.
void GetJarReciverManager::awake() { dontDestroyOnLoad = true; }

namespace {

std::optional<int> amountOf(const char* message, const std::string& text) {
    std::optional<int> n = readHostAmount(text);
    if (!n) eng::Log::warning(std::string("GetJarReciverManager.") + message + ": \"" + text +
                              "\" is not a whole number of coins; nothing is booked");
    return n;
}

}  // namespace

void GetJarReciverManager::ReciveKorvalenFreeCoins(const std::string& messageJar) {
    const std::optional<int> n = amountOf("ReciveKorvalenFreeCoins", messageJar);
    if (!n) return;
    MyPlayer::AddMoney(multiplyCoins(*n, kCoinsPerUnit));
    KorvalenCMS::rewardEffect();
    // Sent only after the coins are booked; a rejected text returns earlier and triggers no reset.
    // A non-empty reply counts as a failure and is logged, but the booking stands.
    if (!NativePlugin::call(&eng::worldOf(*this).host(), NativePlugin::kResetKorvalenFreeCoins).empty())
        eng::Log::error(kResetFailure);
}

void GetJarReciverManager::ReciveJar(const std::string& messageJar) {
    const std::optional<int> n = amountOf("ReciveJar", messageJar);
    if (!n) return;
    MyPlayer::AddMoney(*n);
    KorvalenCMS::rewardEffect();
}

const eng::MethodTable* GetJarReciverManager::methods() const {
    // Built on the first call and shared by all receivers. The strings are the names by which the
    // methods are found, so they must stay equal to the message names.
    static const eng::MethodTable table = eng::MethodTable::of<GetJarReciverManager>()
        .add("ReciveKorvalenFreeCoins", &GetJarReciverManager::ReciveKorvalenFreeCoins)
        .add("ReciveJar", &GetJarReciverManager::ReciveJar);
    return &table;
}
