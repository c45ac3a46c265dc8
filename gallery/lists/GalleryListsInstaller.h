#pragma once

namespace engine {
class Container;
}

// Declares the signals that picture tiles and lists fire and hear: the gallery's own
// (GallerySignals.h) and those of the result menu and the colouring screen that the tiles answer
// (sharing zoom, opening with an image, continue or restart). Call it from the installer of every scene
// that shows picture lists, once per container.
void DeclareGalleryListSignals(engine::Container& container);
