#include "core/files/FileManagerInstaller.h"

#include "core/content/StorageManager.h"
#include "core/files/FileManager.h"
#include "engine/di/Container.h"

void FileManagerInstaller::InstallBindings(engine::Container& container) {
    container.Bind<StorageManager>().AsSingle();
    container.Bind<FileManager>().AsSingle();
}
