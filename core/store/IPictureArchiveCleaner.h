#pragma once

struct ImageModel;

// Deletes the cached content archive of a picture. The typed content loader implements it; the model
// store asks it at start for every completed picture, whose archive is fetched again if it is opened.
class IPictureArchiveCleaner {
public:
    virtual ~IPictureArchiveCleaner() = default;
    virtual void DeleteAsset(const ImageModel& imageItem) = 0;
};
