#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "VoxelRendererSupport.h"
#include "games/voxel/npc/INPC.h"
#include "games/voxel/npc/NPCBehaviour.h"
#include "platform/assets/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace games::voxel::testing {

// A body that walks its object straight (no physics, no gravity) and writes down what its behaviour
// asks of it; a finished behaviour is switched off and on again, as a body with one behaviour does.
class RecordingBody : public platform::Component, public INPC {
public:
    glm::vec3 initialPosition{0.0f};
    float radius = 0.5f;
    std::vector<std::string> animations;
    std::vector<std::shared_ptr<platform::AudioClip>> sounds;
    std::vector<glm::vec3> moves;
    int finished = 0;

    void OnBehaviourFinished(NPCBehaviour& npcBehaviour) override {
        ++finished;
        npcBehaviour.SetEnabled(false);
        npcBehaviour.SetEnabled(true);
    }
    void PlayAnimation(const std::string& animation) override { animations.push_back(animation); }
    void PlaySound(const std::shared_ptr<platform::AudioClip>& audioClip) override { sounds.push_back(audioClip); }
    glm::vec3 GetInitialPosition() const override { return initialPosition; }
    bool SimpleMove(glm::vec3 speed) override {
        moves.push_back(speed);
        GetTransform().Translate(speed * platform::Time::DeltaTime());
        return true;
    }
    float ColliderRadius() const override { return radius; }
};

// A world of stone up to (not including) `groundTop` under lit air, every chunk meshed into a chunk
// object at its corner, so the chunk colliders stand where the blocks are.
class NPCWorldTest : public RendererTest {
protected:
    std::unique_ptr<World> GroundWorld(Vector3i chunks, int groundTop, int light = Block::MaxLight) {
        auto world = AirWorld(chunks, light);
        Fill(*world, {0, 0, 0}, {world->WorldVisibleSizeX(), groundTop, world->WorldVisibleSizeZ()}, BlockType::Stone, light);
        for (int z = 0; z < chunks.z; ++z) {
            for (int y = 0; y < chunks.y; ++y) {
                for (int x = 0; x < chunks.x; ++x) {
                    platform::GameObject& object = platform::GameObject::Create("Chunk");
                    object.GetTransform().SetPosition(glm::vec3(x, y, z) * static_cast<float>(Chunk::Size));
                    world->CreateChunkMesh(x, y, z, object.AddComponent<ChunkObject>());
                }
            }
        }
        Step();
        return world;
    }

    // A behaviour of type T on a new object at `position` facing +z, told of a RecordingBody there.
    template <class T>
    T& OnRecordingBody(glm::vec3 position, RecordingBody*& body) {
        platform::GameObject& object = platform::GameObject::Create("NPC");
        object.SetActive(false);
        object.GetTransform().SetPosition(position);
        body = &object.AddComponent<RecordingBody>();
        T& behaviour = object.AddComponent<T>();
        behaviour.Construct(recording.logger);
        behaviour.Init(*body);
        behaviour.SetEnabled(false);
        object.SetActive(true);
        return behaviour;
    }
};

}  // namespace games::voxel::testing
