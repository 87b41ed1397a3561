#pragma once

#include <memory>
#include <string>

#include "platform/assets/Texture2D.h"
#include "platform/core/Ref.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskOwner.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UIBehaviour.h"
#include "uiframework/IWebImageContainer.h"

namespace uiframework {

// Shows a picture downloaded from a URL on the RawImage of its object. Loads still running when the
// component is destroyed end with it.
class WebImage : public platform::UIBehaviour, public platform::TaskOwner {
public:
    // Carried in scene data; nothing acts on them.
    bool loadUponStart = false;
    bool preserveAspectUponStart = false;
    std::string loadUponStartURL;

    // The image owns the container it makes.
    void Construct(IWebImageContainer::Factory& containers);

    void Awake() override;

    // Downloads the picture and gives its texture to the RawImage, waiting a frame at a time until
    // the object has one. A failure logs "Could not set texture:\n" + url + "\n" + error to the
    // engine log and yields false; the element keeps its texture. When a newer call starts before
    // this one ends, this one yields false and leaves the element to the newer one.
    platform::Task<bool> SetImageUri(std::string url);
    // The same, then the element's width follows the picture's aspect at its current height.
    platform::Task<bool> SetImageUriPreserveAspect(std::string url);

    // The container's last decoded texture; null without one.
    std::shared_ptr<platform::Texture2D> GetTexture() const;

private:
    std::unique_ptr<IWebImageContainer> container_;
    unsigned requests_ = 0;  // the newest call's number
    platform::Ref<platform::RawImage> target_;
};

}  // namespace uiframework
