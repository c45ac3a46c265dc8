/*
 * Assembles the daily-reward window from nested rects and hands its working parts to one
 * UIDailyReward component. BuildDailyReward creates the window inactive, lays out glow, card,
 * texts, reward rows and button on page 0 of a two-page snapper, then adds and wires the component
 * and activates the object. Row and TwoTexts build the repeated pieces. Nothing here decides
 * rewards or reacts to clicks: rows start hidden and are filled in when the window opens.
 */
#include "colouring/dailyreward/DailyRewardBuilder.h"

#include "colouring/boosters/BoosterIcons.h"
#include "colouring/boosters/BoosterUiParts.h"
#include "colouring/dailyreward/UIDailyReward.h"
#include "colouring/dailyreward/UIDailyRewardItem.h"
#include "core/localization/LocalizationManager.h"
#include "engine/base/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "ui_toolkit/tweens/UIImageColorTween.h"
#include "ui_toolkit/widgets/WindowStyle.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

using window_style::Ink;
using window_style::Muted;
using window_style::PageWidth;
// Down the 900-high card, measured from its centre, the title spans 315 to 405, the texts 195 to
// 305, the rows -115 to 155 and the button -370 to -230, so a part that grows has to be checked
// against its neighbours.
constexpr float CardWidth = 840.0f;
constexpr float CardHeight = 900.0f;
constexpr float RowSize = 200.0f;
constexpr float ButtonWidth = 480.0f;
constexpr float ButtonHeight = 140.0f;

const Color ClaimGreen{0.2f, 0.68f, 0.35f, 1.0f};
const Color Halo{0.93f, 0.91f, 0.99f, 1.0f};
// The alpha of 0.4 is where the glow tween ends; the image starts in the same colour at alpha 0,
// so the fade changes opacity alone.
const Color Glow{1.0f, 0.84f, 0.36f, 0.4f};

RectTransform* Centred(const char* name, engine::Transform* parent, Vector2 size, Vector2 position) {
    return BoosterRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
}

RectTransform* Filled(const char* name, engine::Transform* parent) {
    return BoosterRect(name, parent, {0.0f, 0.0f}, {1.0f, 1.0f});
}

// A two-page text: page 0 and page 1 in the same place, swapped by its page snapper.
engine::ScrollSnap* TwoTexts(RectTransform* rect, float width, const std::string& first,
                             const std::string& second, int size, Color colour) {
    std::vector<RectTransform*> pages;
    // `width` has to agree with the rect, so that one page fills it: callers pass 720 for the card
    // text and 480 for the button label.
    engine::ScrollSnap* snap = BoosterPages(rect, width, 2, 0, pages);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        engine::Text* text = BoosterLabel(Filled("Text", pages[i]), i == 0 ? first : second, size, colour);
        text->SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Wrap);
    }
    return snap;
}

// The row is 270 high: the disc takes the upper 200, its centre 100 below the top edge, and the
// count a strip of 64 at the bottom, which leaves a gap of 6 between them.
UIDailyRewardItem* Row(RectTransform* parent, GameEnums::Symboltems kind) {
    GameObject* object = GameObject::Create<RectTransform>("Reward" + GameEnums::ToString(kind), parent);
    auto* root = dynamic_cast<RectTransform*>(object->GetTransform());
    root->SetSizeDelta({RowSize, RowSize + 70.0f});
    RectTransform* disc =
        BoosterRect("Disc", root, {0.5f, 1.0f}, {0.5f, 1.0f}, {RowSize, RowSize}, {0.0f, -RowSize / 2});
    BoosterSprite(disc, DiscBitmap(128), Halo, false);
    engine::Image* icon = BoosterSprite(Centred("Icon", disc, {RowSize * 0.78f, RowSize * 0.78f}, {}),
                                        BoosterIcon(kind, 160), Color::White(), false);
    engine::Text* count =
        BoosterLabel(BoosterRect("Count", root, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 64.0f}, {0.0f, 32.0f}),
                     "+0", 48, ClaimGreen);
    auto* item = object->AddComponent<UIDailyRewardItem>();
    // The kind is the key by which UIDailyReward::Open finds this row; it stops at the first
    // match, so a second row of the same kind would stay hidden.
    item->SetSymbol(kind);
    item->SetItemImage(icon);
    item->SetCountText(count);
    // Shown only for the kinds a reward grants.
    object->SetActive(false);
    return item;
}

} // namespace

UIDailyReward* BuildDailyReward(RectTransform* canvas) {
    GameObject* object = GameObject::Create<RectTransform>("UIDailyReward", canvas);
    // Stays inactive until the wiring at the end is done: UIDailyReward::Awake subscribes to the
    // claim button, so it must not run before SetGetButton.
    object->SetActive(false);
    auto* root = dynamic_cast<RectTransform*>(object->GetTransform());
    root->Stretch();
    std::vector<RectTransform*> windowPages;
    // Starts on page 1, which is left empty and serves as the closed page; the content hangs under
    // page 0, the open one. SetPages(0, 1) below has to agree with this.
    engine::ScrollSnap* windowSnap = BoosterPages(root, PageWidth, 2, 1, windowPages);

    // A warm glow behind the card that comes with the window.
    RectTransform* glowRect =
        Centred("Glow", windowPages[0], {CardWidth + 160.0f, CardHeight + 160.0f}, {0.0f, 40.0f});
    engine::Image* glow =
        BoosterSprite(glowRect, DiscBitmap(256), Color(Glow.r, Glow.g, Glow.b, 0.0f), false);
    auto* glowTween = glowRect->GetGameObject()->AddComponent<UIImageColorTween>();
    glowTween->SetTarget(glow);
    glowTween->SetConfiguredFinishValue(Glow);
    glowTween->SetDuration(0.6f);
    glowTween->SetSpeedCurve(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));

    RectTransform* card = Centred("Card", windowPages[0], {CardWidth, CardHeight}, {0.0f, 40.0f});
    card->GetGameObject()->AddComponent<engine::Image>()->SetColor(Color::White());
    BoosterLabel(Centred("Title", card, {CardWidth - 120.0f, 90.0f}, {0.0f, 360.0f}),
                 LocalizationManager::GetValue("daily_boosters_title_1"), 56, Ink);
    constexpr float TextWidth = CardWidth - 120.0f;
    engine::ScrollSnap* textSnap =
        TwoTexts(Centred("Texts", card, {TextWidth, 110.0f}, {0.0f, 250.0f}), TextWidth,
                 LocalizationManager::GetValue("daily_boosters_title_2"),
                 LocalizationManager::GetValue("daily_boosters_text_1"), 38, Muted);

    RectTransform* rows = Centred("Rewards", card, {CardWidth - 80.0f, RowSize + 70.0f}, {0.0f, 20.0f});
    auto* layout = rows->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(40.0f);
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // With control and expansion off, the rows keep the size Row gave them: three take 3 x 200 + 2
    // x 40 = 680 of the 760 available.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    std::vector<engine::Ref<UIDailyRewardItem>> items;
    // Rows are looked up by kind, so this order only sets their places in the layout. A granted
    // kind without a row here is still added to the player's boosters but shows nothing.
    for (GameEnums::Symboltems kind :
         {GameEnums::Symboltems::MagicWand, GameEnums::Symboltems::AllIn, GameEnums::Symboltems::Hint}) {
        items.emplace_back(Row(rows, kind));
    }

    RectTransform* buttonRect = Centred("GetButton", card, {ButtonWidth, ButtonHeight}, {0.0f, -300.0f});
    auto* buttonImage = buttonRect->GetGameObject()->AddComponent<engine::Image>();
    buttonImage->SetColor(ClaimGreen);
    auto* button = buttonRect->GetGameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(buttonImage);
    engine::ScrollSnap* buttonSnap = TwoTexts(Filled("Label", buttonRect), ButtonWidth,
                                              LocalizationManager::GetValue("daily_boosters_btn_1"),
                                              LocalizationManager::GetValue("Ok"), 46, Color::White());

    auto* reward = object->AddComponent<UIDailyReward>();
    reward->SetScrollSnap(windowSnap);
    reward->SetPages(0, 1);
    reward->SetGetButton(button);
    reward->SetRewardItems(std::move(items));
    reward->SetTextScrollSnaps(textSnap, buttonSnap);
    reward->SetBackgroundTweener(glowTween);
    object->SetActive(true);
    return reward;
}
