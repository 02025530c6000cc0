/*
 * Gives shop tests a HUD, a wallet and a shop, plus helpers that fill the catalogue, write picture
 * files, send tab taps and read back the listed cards. A test normally calls makeShop first, adds
 * entities to the game's arrays, taps a tab and then inspects the page layers. The shop is a
 * single shared instance, so it is destroyed before and after each test to keep state from leaking
 * between them.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "catalogue/BananasEntity.h"
#include "catalogue/CurrencyConversionEntity.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/menus/MenuItemSprite.h"
#include "progress/TutorialController.h"
#include "screens/HudFixture.h"
#include "screens/PagedScrollLayer.h"
#include "screens/ShopItemSprite.h"
#include "screens/TkShop.h"
#include "support/ShopEntity.h"

// The root scene with its HUD, the shop opened from it, and a catalogue the test fills.
class ShopFixture : public HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        TkShop::destroyInstance();
    }
    void TearDown() override {
        // The shop goes first, while the HUD fixture it was opened on still stands.
        TkShop::destroyInstance();
        HudFixture::TearDown();
    }

    // The player's city and level, and a shop on the circus map of a 960 x 640 window.
    TkShop* makeShop(int level = 5, int city = 1, float w = 960, float h = 640) {
        // HUD, wallet and city are set before the shop is asked for, so a shop created by this
        // call starts with them.
        makeHud(w, h);
        setWallet(level, 0, 100, 0, 0);
        GameScoreDetails::getInstance()->setCurrentCityID(city);
        return TkShop::getInstance();
    }
    // Writes the picture files of a code into the cache folder's "Images", as a pack unpacks them.
    void writePictures(const std::string& code, bool grey = true) {
        // The folder name is appended directly, so cacheDir() must end with a separator. An
        // existing folder is no error.
        std::filesystem::create_directories(cacheDir() + "Images");
        // Every picture is a copy of this one image, so tests can tell whether a file is there but
        // not which picture is shown.
        const std::string sample = TEMBOLARIA_BINARY_DIR "/package/Store/New/New_tag.png";
        std::vector<std::string> names = {code + "_1.png", code + "_2.png"};
        // The "_0" file is the grey picture of a locked card; leaving it out lets a test check a
        // locked card without one.
        if (grey) names.push_back(code + "_0.png");
        // Overwriting lets a test write the same code twice; without it the second copy would
        // throw.
        for (const std::string& name : names)
            std::filesystem::copy_file(sample, cacheDir() + "Images/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    // The entity is returned after it has joined the catalogue, so a test can still change its
    // fields before the tab is listed.
    ShopEntity* addDecor(const std::string& code, bool pictures = true) {
        ShopEntity* e = ShopEntity::make(code);
        game->getDecorEntityArray()->addObject(e);
        if (pictures) writePictures(code);
        return e;
    }
    BananasEntity* addPack(int quantity, double price, bool active = true) {
        engine::Dictionary* entry = engine::Dictionary::create();
        // The array's current count makes the code distinct: the first pack is "o300", the next
        // "o301". The value comes before the key in setString.
        entry->setString("o30" + std::to_string(game->getInAppEntityArray()->count()), "code");
        entry->setString("pack", "inAppIdentifier");
        entry->setString(active ? "1" : "0", "status");
        entry->setString(std::to_string(quantity), "quantity");
        entry->setString(std::to_string(price), "price");
        auto* pack = new BananasEntity(entry);
        game->getInAppEntityArray()->addObject(pack);
        // Drops the reference from new; the array keeps the pack alive, so the returned pointer is
        // good while the pack stays listed.
        pack->release();
        return pack;
    }
    CurrencyConversionEntity* addConversion(int tickets, int bananas) {
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setString("o34" + std::to_string(game->getCurrencyConversionEntityArray()->count()), "code");
        entry->setString("1", "status");
        // The tickets are what the player gets, the bananas what they cost. Ownership works as in
        // addPack.
        entry->setString(std::to_string(tickets), "quantity");
        entry->setString(std::to_string(bananas), "costvalue");
        auto* conversion = new CurrencyConversionEntity(entry);
        game->getCurrencyConversionEntityArray()->addObject(conversion);
        conversion->release();
        return conversion;
    }
    TutorialController* runTutorialAt(int step) {
        TutorialController* tutorial = TutorialController::create();
        engine::Array* steps = engine::Array::create();
        // Six steps, of which the first carries the wanted code and the rest are fillers from 51
        // to 55: step 3 gives 3, 51, 52, 53, 54, 55.
        for (int i = 0; i < 6; ++i) {
            engine::Dictionary* entry = engine::Dictionary::create();
            entry->setString(std::to_string(i == 0 ? step : 50 + i), "code");
            steps->addObject(entry);
        }
        tutorial->setSteps(steps);
        map->setTutorialController(tutorial);
        return tutorial;
    }
    // A tab or filter tap, as its menu item sends it.
    void tapTab(TkShop* shop, int tab) {
        // Zero and above are tabs, negative numbers are filters. The callback is called directly,
        // so no touch handling is involved.
        engine::MenuItem* item = tab >= 0 ? shop->getTabItem(tab) : shop->getFilterItem(tab);
        shop->categoryCallBack(item);
    }
    // The codes of the listed object cards, in card order.
    static std::vector<std::string> listedCodes(TkShop* shop) {
        std::vector<std::string> codes;
        engine::Array* layers = shop->getPageLayers();
        // With no page layers the list is empty.
        for (std::size_t i = 0; layers && i < layers->count(); ++i) {
            auto* card =
                dynamic_cast<ShopItemSprite*>(TkShop::cardOf(layers->objectAtIndexAs<engine::Node>(i)));
            // Pack and conversion cards fail the cast and are skipped, so a position in this list
            // can differ from the card's index in the page layers.
            if (card) codes.push_back(card->getEntityObject()->getCode());
        }
        return codes;
    }
    // Here k counts page layers, not listed codes. The layer must exist and have a child; the
    // result is null if its first child is another kind of node.
    static engine::MenuItemSprite* cardItem(TkShop* shop, std::size_t k) {
        auto* menu = shop->getPageLayers()->objectAtIndexAs<engine::Node>(k);
        return dynamic_cast<engine::MenuItemSprite*>(menu->getChildren().front());
    }
    std::string shownMessage() const {
        AlertViewController* dialog = shownDialog();
        auto* data = dialog ? dynamic_cast<engine::Dictionary*>(dialog->getShownData()) : nullptr;
        // No dialog and a dialog without a dictionary both give an empty string, so tests can
        // compare the text without checking for a dialog first.
        return data ? data->stringForKey("message") : "";
    }
};
