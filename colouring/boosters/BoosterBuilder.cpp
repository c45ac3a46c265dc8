/*
 * Assembles the colouring screen's booster buttons as trees of UI objects and returns the item
 * component of each. The entry point reserves room at the palette's end, then has two button
 * builders fill it in order. Each builder makes an inactive root, hangs shadow, background and
 * icon under a stretched container, adds a button and an item component to the root, hands the
 * parts to the item and activates the root last. Small helpers fix the anchoring and share one
 * disc bitmap, which serves shadows, backgrounds, badges and cooldown dots in different tints.
 */
#include "colouring/boosters/BoosterBuilder.h"

#include "colouring/boosters/BoosterIcons.h"
#include "colouring/boosters/BoosterUiParts.h"
#include "colouring/boosters/UIMagicAllInItem.h"
#include "colouring/boosters/UIMagicCountItem.h"
#include "colouring/boosters/UIMagicHintItem.h"
#include "colouring/boosters/UIMagicItemCooldown.h"
#include "colouring/palette/PaletteBuilder.h"
#include "engine/base/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui_toolkit/tweens/UIImageColorTween.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr float ButtonSize = 140.0f;
constexpr float BadgeSize = 52.0f;
constexpr int Charges = 3;
constexpr float ChargeSize = 16.0f;
// Bitmap sizes are in pixels and independent of the layout sizes above: the same 96-pixel disc is
// stretched over a 140-unit button and shrunk to a 16-unit cooldown dot.
constexpr int IconPixels = 128;
constexpr int DiscPixels = 96;

const Color ButtonColour{0.93f, 0.91f, 0.99f, 1.0f};
const Color CountColour{0.36f, 0.23f, 0.63f, 1.0f};
const Color AddColour{0.22f, 0.7f, 0.36f, 1.0f};
const Color UnlimColour{0.95f, 0.55f, 0.12f, 1.0f};
const Color ChargeEmpty{0.75f, 0.75f, 0.8f, 1.0f};
const Color ChargeFull{0.36f, 0.23f, 0.63f, 1.0f};

// Passing one anchor for both corners pins the rect to a point of its parent, so it keeps `size`
// when the parent resizes. Use Stretched for a piece that has to follow its parent.
RectTransform* Child(const char* name, engine::Transform* parent, Vector2 anchor, Vector2 size,
                     Vector2 position = {}) {
    return BoosterRect(name, parent, anchor, anchor, size, position);
}

RectTransform* Stretched(const char* name, engine::Transform* parent) {
    return BoosterRect(name, parent, {0.0f, 0.0f}, {1.0f, 1.0f});
}

// The bitmap is white, so `colour` alone decides what is seen. The callers pass `raycast` as true
// just for a disc that is a button's target graphic; the decorative ones stay out of hit testing.
engine::Image* Disc(RectTransform* rect, Color colour, bool raycast) {
    // The static keeps the texture alive after the first call, so later discs reuse it without
    // another lookup.
    static const std::shared_ptr<const engine::Texture> disc = DiscBitmap(DiscPixels);
    return BoosterSprite(rect, disc, colour, raycast);
}

engine::Text* Label(RectTransform* rect, const std::string& text, int size) {
    return BoosterLabel(rect, text, size, Color::White());
}

UIMagicItemCooldown* BuildCooldown(RectTransform* container) {
    // Three dots of 16 and two gaps of 8 make a row 64 wide.
    const float width = Charges * ChargeSize + (Charges - 1) * 8.0f;
    RectTransform* row = Child("Cooldown", container, {0.5f, 0.0f}, {width, ChargeSize}, {0.0f, 16.0f});
    std::vector<UIMagicItemCooldown::Item> items;
    for (int i = 0; i < Charges; ++i) {
        // Dot centres are measured from the row's middle: -32 + 8 = -24 for the first, then 0 and
        // 24. The gap of 8 is also part of `width`; change both together or the dots drift off
        // centre.
        const float x = -width / 2.0f + ChargeSize / 2.0f + static_cast<float>(i) * (ChargeSize + 8.0f);
        RectTransform* dot = Child("Charge", row, {0.5f, 0.5f}, {ChargeSize, ChargeSize}, {x, 0.0f});
        engine::Image* image = Disc(dot, ChargeEmpty, false);
        // Each dot carries its own tween, so charges can fill one at a time. The image starts in
        // the empty colour and the tween takes it to the full one.
        auto* tween = dot->GetGameObject()->AddComponent<UIImageColorTween>();
        tween->SetTarget(image);
        tween->SetConfiguredFinishValue(ChargeFull);
        tween->SetDuration(0.2f);
        tween->SetSpeedCurve(engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
        // Items go in from left to right, so an index in the cooldown's list matches the dot's
        // place in the row.
        items.push_back({{engine::Ref<IUITweener>(tween)}});
    }
    auto* cooldown = row->GetGameObject()->AddComponent<UIMagicItemCooldown>();
    cooldown->SetImages(std::move(items));
    return cooldown;
}

} // namespace

UIMagicCountItem* BuildMagicCountItem(RectTransform* parent, GameEnums::Symboltems kind) {
    // This one flag picks the object's name, the item class and the two selection settings below.
    // A kind other than Hint takes the wand's values for all of them, while the icon is looked up
    // from `kind` itself.
    const bool hint = kind == GameEnums::Symboltems::Hint;
    GameObject* object = GameObject::Create<RectTransform>(hint ? "UIMagicHint" : "UIMagicWand", parent);
    // The root stays inactive until the setters have run, so the item does not become active half
    // wired.
    object->SetActive(false);
    // The cast relies on Create having been given RectTransform as the transform type.
    auto* root = dynamic_cast<RectTransform*>(object->GetTransform());
    root->SetSizeDelta({ButtonSize, ButtonSize});

    RectTransform* container = Stretched("Container", root);
    RectTransform* shadowRect = Stretched("Shadow", container);
    shadowRect->SetAnchoredPosition({4.0f, -6.0f});
    engine::Image* shadow = Disc(shadowRect, Color(0.0f, 0.0f, 0.0f, 0.2f), false);
    RectTransform* backgroundRect = Stretched("Background", container);
    // The background takes raycasts because it is the main button's target graphic; the shadow and
    // icon around it do not.
    engine::Image* background = Disc(backgroundRect, ButtonColour, true);
    RectTransform* iconRect = Child("Icon", container, {0.5f, 0.5f}, {104.0f, 104.0f}, {0.0f, 6.0f});
    auto* icon = iconRect->GetGameObject()->AddComponent<engine::Image>();
    icon->SetSprite(BoosterIcon(kind, IconPixels));
    icon->SetRaycastTarget(false);

    UIMagicItemCooldown* cooldown = BuildCooldown(container);

    RectTransform* countBadge =
        Child("CountBadge", container, {1.0f, 1.0f}, {BadgeSize, BadgeSize}, {-10.0f, -10.0f});
    Disc(countBadge, CountColour, false);
    // The "0" is a starting text; the item receives this label below and can replace it.
    engine::Text* count = Label(Stretched("Count", countBadge), "0", 28);

    RectTransform* addRect =
        Child("AddBadge", container, {1.0f, 0.0f}, {BadgeSize, BadgeSize}, {-14.0f, 30.0f});
    // This disc takes raycasts as well, so the "+" badge can be pressed as a button separate from
    // the one beneath it.
    engine::Image* addImage = Disc(addRect, AddColour, true);
    Label(Stretched("Plus", addRect), "+", 40);
    auto* addButton = addRect->GetGameObject()->AddComponent<engine::Button>();
    addButton->SetTargetGraphic(addImage);

    // The timer's grandparent is the badge the item shows and hides.
    RectTransform* unlimBadge = Child("UnlimBadge", container, {0.5f, 1.0f}, {112.0f, 40.0f}, {0.0f, -4.0f});
    // Keep the chain UnlimBadge, Pill, Timer as it is: a level added or removed here would make
    // the item toggle the wrong object.
    RectTransform* pill = Stretched("Pill", unlimBadge);
    auto* pillImage = pill->GetGameObject()->AddComponent<engine::Image>();
    pillImage->SetColor(UnlimColour);
    pillImage->SetRaycastTarget(false);
    engine::Text* timer = Label(Stretched("Timer", pill), "00:00", 26);
    // The pill starts hidden, so a button with no unlimited period running does not show "00:00".
    unlimBadge->GetGameObject()->SetActive(false);

    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(background);
    // UIMagicHintItem derives from UIMagicCountItem, so both branches yield the base pointer and
    // the setters below serve either kind.
    UIMagicCountItem* item =
        hint ? object->AddComponent<UIMagicHintItem>() : object->AddComponent<UIMagicCountItem>();
    item->SetMagicItem(kind);
    item->SetButton(button);
    item->SetBackgroundImage(background);
    item->SetContainer(container);
    item->SetRectTransform(root);
    item->SetShadowImage(shadow);
    // The wand is a tool the taps use and stays it after a use; the hint acts on its press.
    item->SetAutoSelect(!hint);
    item->SetSymbolAfterUsingEnabled(!hint);
    item->SetCountText(count);
    item->SetAddButton(addButton);
    item->SetTimerText(timer);
    item->SetCooldown(cooldown);
    // Activation comes last, once the button, images, texts and cooldown are all in place.
    object->SetActive(true);
    return item;
}

// Follows the same inactive, wire, activate order as the count button, but has no count, "+"
// badge, timer or cooldown to hand over.
UIMagicAllInItem* BuildMagicAllInItem(RectTransform* parent) {
    GameObject* object = GameObject::Create<RectTransform>("UIMagicAllIn", parent);
    object->SetActive(false);
    auto* root = dynamic_cast<RectTransform*>(object->GetTransform());
    root->SetSizeDelta({ButtonSize, ButtonSize});

    // Every piece stretches with the root: the hidden button has size zero and shows nothing.
    RectTransform* container = Stretched("Container", root);
    RectTransform* shadowRect = Stretched("Shadow", container);
    shadowRect->SetAnchoredPosition({4.0f, -6.0f});
    engine::Image* shadow = Disc(shadowRect, Color(0.0f, 0.0f, 0.0f, 0.2f), false);
    engine::Image* background = Disc(Stretched("Background", container), ButtonColour, true);
    // Fractions replace the count button's fixed icon size so that the icon shrinks with the root.
    // At full size they match it closely: 0.74 of 140 is 103.6, and the centre at 0.54 lies 5.6
    // above the middle, against 104 and 6 there.
    RectTransform* iconRect = BoosterRect("Icon", container, {0.13f, 0.17f}, {0.87f, 0.91f});
    auto* icon = iconRect->GetGameObject()->AddComponent<engine::Image>();
    icon->SetSprite(BoosterIcon(GameEnums::Symboltems::AllIn, IconPixels));
    icon->SetRaycastTarget(false);

    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(background);
    auto* item = object->AddComponent<UIMagicAllInItem>();
    item->SetMagicItem(GameEnums::Symboltems::AllIn);
    item->SetButton(button);
    item->SetBackgroundImage(background);
    item->SetContainer(container);
    item->SetRectTransform(root);
    item->SetShadowImage(shadow);
    // The current tool while its dialog asks; the fill itself ends the picture.
    item->SetAutoSelect(true);
    item->SetSymbolAfterUsingEnabled(false);
    // As with the count button, the root wakes only after its item has every reference.
    object->SetActive(true);
    return item;
}

BoosterButtons BuildBoosterButtons(UISymbolsPanel* panel) {
    // Three buttons, their spacing and the strip's right padding, and room for the current tool to grow
    // (to 168 with its overshoot) without pushing the last button off the screen.
    constexpr float GrowRoom = 40.0f;
    // The sum is 420 for the buttons, 32 for two gaps, 24 for padding and 40 for growth, 516 in
    // all. A fourth button or another spacing has to be added here too.
    constexpr float ReservedWidth = 3.0f * ButtonSize + 2.0f * 16.0f + 24.0f + GrowRoom;
    RectTransform* end = ReservePaletteEnd(panel, ReservedWidth);
    // Without a reserved end nothing is built and all three pointers stay null, so callers must
    // check them before use.
    if (!end) {
        return {};
    }
    BoosterButtons buttons;
    // The calls append to the same parent, so their order is the order of the children: wand, "all
    // in", hint.
    buttons.wand = BuildMagicCountItem(end, GameEnums::Symboltems::MagicWand);
    buttons.allIn = BuildMagicAllInItem(end);
    buttons.hint = BuildMagicCountItem(end, GameEnums::Symboltems::Hint);
    return buttons;
}
