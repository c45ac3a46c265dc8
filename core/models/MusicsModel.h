#pragma once

#include "core/models/DBModel.h"
#include "engine/base/OrderedMap.h"
#include "engine/platform/nrbf/MaybeNull.h"

#include <string>
#include <string_view>

// The music tracks by key.
struct MusicsModel : DBModel {
    static constexpr std::string_view TypeName = "MusicsModel";
    static constexpr std::string_view FileName = "Musics.save";

    struct MusicModel {
        static constexpr std::string_view TypeName = "MusicsModel+MusicModel";

        template <class V>
        void Visit(V& v) {
            v("Image", Image);
            v("Sound", Sound);
            v("Localization", Localization);
        }

        bool operator==(const MusicModel&) const = default;

        // File names of the cover and of the audio, and the title's text key.
        engine::nrbf::Text Image = engine::nrbf::Text::Null();
        engine::nrbf::Text Sound = engine::nrbf::Text::Null();
        engine::nrbf::Text Localization = engine::nrbf::Text::Null();
    };

    bool NeedUpdate(int64_t version) const override { return NeedUpdateIgnoringAppVersion(version); }
    bool NeedWaiting() const override { return false; }

    // nullptr when there is no track of that key.
    MusicModel* GetItem(const std::string& key) { return Items.Find(key); }
    const MusicModel* GetItem(const std::string& key) const { return Items.Find(key); }

    template <class V>
    void Visit(V& v) {
        v("Items", Items);
        DBModel::Visit(v);
    }

    bool operator==(const MusicsModel&) const = default;

    engine::OrderedMap<std::string, MusicModel> Items;
};
