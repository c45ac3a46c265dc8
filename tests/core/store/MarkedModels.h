#pragma once

#include "core/store/RuntimeGameConfig.h"

#include <tuple>

// One of each of the sixteen model files' models, each with a value that only its file can have, for
// tests that read a whole data folder back.
struct MarkedModels {
    MarkedModels() {
        versions.Images = 41;
        servers.Servers = {"https://content.example"};
        localization.Localization["en"].Set("Ok", "Saved OK");
        userData.CompleteImagesCount = 43;
        categories.Categories.Set("cat", CategoryModel{});
        progress.ProgressImagesGlobal.emplace().Images.Set("44", {});
        images.Images.Set("45", ImageModel{});
        musics.Items.Set("track", {});
        settings.interSkip = 47;
        remote.Configs.Set(GameEnums::RemoteConfigs::test_name, "saved");
        magicItems.MagicItems.Set(GameEnums::Symboltems::AllIn, 49);
        ourGames.Items.Set("game", {});
        collections.Collections.Set("col", CategoryModel{});
        events.Events.Set("event", {});
        banners.Banners.emplace_back().Name = "banner";
        configs.OpenTutorial = false;
    }

    // In the order of the start-up load.
    auto Tie() {
        return std::tie(versions, servers, localization, userData, categories, progress, images, musics,
                        settings, remote, magicItems, ourGames, collections, events, banners, configs);
    }

    VersionsModel versions;
    ServersModel servers;
    LocalizationModel localization;
    UserDataModel userData;
    CategoriesModel categories;
    ProgressImagesModel progress;
    ImagesModel images;
    MusicsModel musics;
    SettingsModel settings;
    RemoteConfigModel remote;
    MagicItemsModel magicItems;
    OurGamesModel ourGames;
    CollectionsModel collections;
    EventsModel events;
    TopBannersModel banners;
    VersionsModel::ConfigModel configs;
};
