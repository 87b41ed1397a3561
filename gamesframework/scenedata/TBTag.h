#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gamesframework/scenedata/TBTagManager.h"
#include "logger/TbLogger.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace gamesframework {

// A string tag checked against a tag manager, with process-wide look-up of the enabled tagged objects.
// The look-up list holds every enabled TBTag in the order it was enabled; it holds weak handles, so
// a tag that goes away without being disabled (or with its engine) is never found.
class TBTag : public platform::Component {
public:
    // Sets the logger shared by every TBTag (the tag error goes there).
    void Construct(logger::TbLogger& injectedLogger);

    void OnEnable() override;
    void OnDisable() override;
    // The editor's reset: the tag takes the object's engine tag.
    void Reset();

    const std::string& Tag() const { return tagTB; }
    // A value missing from the manager's list (or without a manager) is refused with an error and
    // the old tag is kept.
    void SetTag(const std::string& value);

    // The objects of the enabled tags equal to searchedTag, in the order the tags were enabled.
    // The pointers are for immediate use: they are not kept alive.
    static std::vector<platform::GameObject*> FindGameObjectsWithTBTag(std::string_view searchedTag);
    // The object of the first enabled tag equal to searchedTag, or null.
    static platform::GameObject* FindGameObjectWithTBTag(std::string_view searchedTag);

    // Adds a tag with the manager and tag of source, unchecked.
    static TBTag& CreateTag(platform::GameObject& obj, const TBTag& source);
    // Adds a tag first; when tag is not in tm's list, logs the tag error through tbLogger and returns
    // false, leaving the new tag empty and without a manager.
    static bool CreateTag(platform::GameObject& obj, const std::string& tag, std::shared_ptr<TBTagManager> tm,
                          const logger::TbLogger& tbLogger);

    std::string tagTB;
    std::shared_ptr<TBTagManager> tagManager;

private:
    static bool IsListed(const TBTagManager* manager, const std::string& tag);
    static void LogTagError(const logger::TbLogger* tbLogger, const std::string& tag);
};

}  // namespace gamesframework
