#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a shader computes from a material's "_Color" (tint), "_MainTex" (with its scale and offset,
// sampled in the texture's wrap and filter modes) and "_Opacity" (default 1):
//   UnlitColor        tint, opaque
//   UnlitTexture      texture x tint, opaque
//   UnlitTransparent  texture x tint, alpha blended
//   SpritesDefault    texture x tint x vertex colour, alpha blended (sprite renderers)
//   UIDefault         as SpritesDefault, for the UI
//   PatternView       texture x tint, alpha x opacity (a colour's areas in the patterns view)
//   NumbersView       tint, alpha x opacity, the texture ignored (the numbers view)
//   SelectionView     texture mixed towards the tint by opacity: rgb = lerp(texture, tint, opacity),
//                     alpha = texture alpha x tint alpha (the selected colour's look)
//   DistanceFieldLineArt  texture rgb x tint, alpha = the texture alpha read as a distance field,
//                     anti-aliased over a screen pixel (DistanceFieldShader), x tint alpha (line art)
enum class ShaderKind {
    UnlitColor,
    UnlitTexture,
    UnlitTransparent,
    SpritesDefault,
    UIDefault,
    PatternView,
    NumbersView,
    SelectionView,
    DistanceFieldLineArt,
};

// One of a closed set, made once for the run and never destroyed: compare by pointer.
class Shader {
public:
    // Names: "Unlit/Color", "Unlit/Texture", "Unlit/Transparent", "Sprites/Default", "UI/Default",
    // "Coloring/Pattern", "Coloring/Numbers", "Coloring/Selection", "Coloring/LineArt". Null for any other
    // name.
    static const Shader* Find(std::string_view name);
    static const Shader* Get(ShaderKind kind);
    static const std::vector<const Shader*>& All();

    const std::string& name() const { return _name; }
    ShaderKind kind() const { return _kind; }
    // 2000 for opaque shaders, 3000 for blended ones.
    int renderQueue() const { return _renderQueue; }
    bool IsOpaque() const { return _renderQueue < 2500; }

    Shader(std::string name, ShaderKind kind, int renderQueue)
        : _name(std::move(name)), _kind(kind), _renderQueue(renderQueue) {}

private:
    std::string _name;
    ShaderKind _kind = ShaderKind::UnlitColor;
    int _renderQueue = 2000;
};

} // namespace engine
