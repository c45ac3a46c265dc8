#pragma once

// A slide of a list's content to a chosen item has ended.
struct OnSharingZoominFinishedSignal {};
// The slide back after a preview has ended.
struct OnSharingZoomoutFinishedSignal {};
