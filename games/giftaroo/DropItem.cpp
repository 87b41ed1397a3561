/*
 * Destroys the item's whole object when it hits one whose TBTag reads "Ground"; hitting an object
 * without that component changes nothing.
 */
#include "games/giftaroo/DropItem.h"

#include "gamesframework/scenedata/TBTag.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/Collision2D.h"

namespace games::giftaroo {

void DropItem::OnCollisionEnter2D(const platform::Collision2D& collision) {
    const auto* tag = collision.GetGameObject().GetComponent<gamesframework::TBTag>();
    if (tag && tag->Tag() == "Ground") platform::Object::Destroy(&GetGameObject());
}

}  // namespace games::giftaroo
