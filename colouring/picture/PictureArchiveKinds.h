#pragma once

// Registers the archive component kinds a picture archive names beyond the engine's own: the render
// components (MeshFilter, MeshRenderer, SpriteRenderer) and the picture's AssetImage, LayerImageItem
// and LayerSymbolItem. Idempotent; also registers the engine kinds.
void RegisterPictureArchiveKinds();
