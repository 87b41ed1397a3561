/*
 * Holds a list of bundle records that is set and read as a whole. SetData() swaps in a complete
 * new list and Data() lends out the stored one without copying. Neither step checks for duplicate
 * bundle names or compares the records with each other, so a reader sees exactly what was put in,
 * in the same order.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/assets/Asset.h"

namespace bundles {

// Editor data: the contents and dependencies of each bundle.
class AssetBundlesConfiguration : public platform::Asset {
public:
    class AssetBundleInformation {
    public:
        // Takes its arguments by value and moves them into the members, so a caller that passes
        // temporaries pays for no copy of the lists.
        AssetBundleInformation(std::string assetBundleName, std::vector<std::string> assetNames,
                               std::vector<std::string> assetBundleResourcesDependencies, std::vector<std::string> dependingActivities)
            : _assetBundleName(std::move(assetBundleName)),
              _assetNames(std::move(assetNames)),
              _assetBundleResourcesDependencies(std::move(assetBundleResourcesDependencies)),
              _dependingActivities(std::move(dependingActivities)) {}

        const std::string& AssetBundleName() const { return _assetBundleName; }
        const std::vector<std::string>& AssetNames() const { return _assetNames; }
        const std::vector<std::string>& AssetBundleResourcesDependencies() const { return _assetBundleResourcesDependencies; }
        const std::vector<std::string>& DependingActivities() const { return _dependingActivities; }
        // Replaces the whole list instead of appending; to add one activity, copy
        // DependingActivities(), extend the copy and pass it back.
        void SetDependingActivities(std::vector<std::string> activities) { _dependingActivities = std::move(activities); }

        std::string _assetBundleName;
        std::vector<std::string> _assetNames;
        std::vector<std::string> _assetBundleResourcesDependencies;
        std::vector<std::string> _dependingActivities;
    };

    explicit AssetBundlesConfiguration(std::string name = "AssetBundlesConfiguration") : platform::Asset(std::move(name)) {}

    // The reference shows the live list: after SetData(), references to its former elements and
    // iterators into it must no longer be used.
    const std::vector<AssetBundleInformation>& Data() const { return _assetBundleConfiguration; }
    void SetData(std::vector<AssetBundleInformation> data) { _assetBundleConfiguration = std::move(data); }

    std::vector<AssetBundleInformation> _assetBundleConfiguration;
};

}  // namespace bundles
