#pragma once

#include "core/models/CategoryModel.h"
#include "gallery/lists/UIImageLoadingItem.h"
#include "gallery/lists/UIImageLoadingList.h"

// The strips of collection tiles and of category tiles: plain lists of the generic kind over the
// catalogue's category records. Their tiles derive from UIImageLoadingItem<CategoryModel>.
class UICollectionList : public UIImageLoadingList<UIImageLoadingItem<CategoryModel>, CategoryModel> {};
class UICategoryList : public UIImageLoadingList<UIImageLoadingItem<CategoryModel>, CategoryModel> {};
