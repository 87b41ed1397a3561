#include "platform/physics2d/Collider2D.h"

#include "platform/physics2d/Physics2D.h"

namespace platform {
namespace {

uint64_t nextEnableOrder = 0;

}  // namespace

void Collider2D::OnEnable() {
    enableOrder_ = ++nextEnableOrder;
    Physics2D::Add(*this);
}

void Collider2D::OnDisable() { Physics2D::Remove(*this); }

}  // namespace platform
