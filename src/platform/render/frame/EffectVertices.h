#pragma once

namespace engine {

class World;
struct FramePacket;

// The world's trails as camera-facing strips through their recorded points, widths and colours
// by each point's age, one strip per trail with two or more points, in creation order.
void CollectTrails(World& world, FramePacket& packet);

// Live particles as quads, one batch per playing system with particles, back to front by the
// distance of the system's object along the view axis.
void CollectParticles(World& world, FramePacket& packet);

}  // namespace engine
