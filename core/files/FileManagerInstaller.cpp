#include "core/files/FileManagerInstaller.h"

#include "core/content/StorageManager.h"
#include "core/files/FileManager.h"
#include "engine/di/Container.h"

void FileManagerInstaller::InstallBindings(engine::Container& container) {
    container.Bind<StorageManager>().AsSingle();
    // The store's start-up clean-up of completed pictures' archives goes through the loader.
    container.Bind<FileManager>().As<IPictureArchiveCleaner>().AsSingle();
}
