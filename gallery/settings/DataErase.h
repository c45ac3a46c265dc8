#pragma once

#include "gallery/settings/DataFolderWipe.h"

class RuntimeGameConfig;

// What the settings screen's two deleting actions do to the player's data. Both wait for the save files
// being written, delete through data_folder_wipe (error codes, never a throw) and forget every
// preference; the caller restarts or quits.
namespace data_erase {

// Cache clearing: every subfolder of the persistent data folder (the saves and the downloaded content;
// files directly in the folder stay). The held models no longer stand for the files, so nothing is
// saved until the restart has read the folders again.
data_folder_wipe::Report ClearCache(RuntimeGameConfig& store);

// The reset of all progress: the analytics data and the attribution's record of this device are
// forgotten, then every file and subfolder of the persistent data folder goes; nothing is saved when
// the application quits (RuntimeGameConfig::IsClearDataExit).
data_folder_wipe::Report ClearProgress();

} // namespace data_erase
