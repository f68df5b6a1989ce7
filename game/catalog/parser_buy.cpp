// The coin purchase of an item at the current sale price.
#include "engine/storage/prefs.hpp"
#include "game/catalog/parser.hpp"
#include "game/economy/my_player.hpp"
#include "game/economy/sale_price.hpp"

bool Parser::buyItem(const ItemPtr& tempItem) {
    if (!tempItem) return false;
    const int price = salePrice(tempItem->price, onSalePercent);
    if (!MyPlayer::isEnoughMoney(price)) return false;
    tempItem->isFree = true;
    MyPlayer::SpentMoney(price);
    prefs().setInt(tempItem->thumbnail, 1);
    prefs().save();
    return true;
}
