/*
 * Holds the balance in a static and sends each change through SetMyMoney, which stores, flushes
 * and displays it. SetPlayer has to run before coins are added or spent: until then the static is
 * 0, and a change would overwrite the stored balance.
 */
#include "game/economy/my_player.hpp"

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/prefs.hpp"
#include "game/catalog/parser.hpp"
#include "game/economy/sale_price.hpp"

int MyPlayer::isFirstStart = 0;
bool MyPlayer::isInPhotoMode = false;
int MyPlayer::myMoney = 0;
eng::Scene* MyPlayer::scene_ = nullptr;
bool MyPlayer::missingMoneyLogged_ = false;

// Clears memory only; the stored balance and first-start flag remain for the next SetPlayer.
void MyPlayer::reset() {
    isFirstStart = 0;
    isInPhotoMode = false;
    myMoney = 0;
    scene_ = nullptr;
    missingMoneyLogged_ = false;
}

// On the first start the store receives 1 while the static isFirstStart stays 0, so it still marks
// this run as the first.
void MyPlayer::SetPlayer() {
    auto& prefs = Parser::prefs();
    isFirstStart = prefs.getInt(kFirstStartKey, 0);
    if (isFirstStart != 0) {
        myMoney = prefs.getInt(kMoneyKey, 0);
    } else {
        myMoney = kStartMoney;
        prefs.setInt(kFirstStartKey, 1);
        prefs.save();
    }
    SetMyMoney();
}

void MyPlayer::SetMyMoney() {
    auto& prefs = Parser::prefs();
    prefs.setInt(kMoneyKey, myMoney);
    prefs.save();
    eng::GameObject* money = scene_ ? scene_->find("Money") : nullptr;
    eng::TextMesh* text = money ? money->getComponent<eng::TextMesh>() : nullptr;
    if (!text) {
        // Warns once until reset(); the balance has already been stored by then.
        if (std::exchange(missingMoneyLogged_, true)) return;
        eng::Log::warning("MyPlayer: no text object \"Money\" to show the balance");
        return;
    }
    text->text = std::to_string(myMoney);
}

void MyPlayer::AddMoney(int pare) {
    myMoney = addCoins(myMoney, pare);
    SetMyMoney();
}

// Does not check the balance, which may go negative; isEnoughMoney is the separate test.
void MyPlayer::SpentMoney(int pare) {
    myMoney = subtractCoins(myMoney, pare);
    SetMyMoney();
}

// Widened to 64 bits because a large negative price would overflow: 0 - (-2147483648) does not fit
// in an int. An exact match, such as 100 coins for 100, is enough.
bool MyPlayer::isEnoughMoney(int pare) { return int64_t{myMoney} - pare >= 0; }
