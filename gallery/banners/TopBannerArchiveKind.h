#pragma once

// Registers the banner archives' component kind "UITopBanner" and the interface transform kind its
// root needs. Idempotent.
void RegisterTopBannerArchiveKinds();
