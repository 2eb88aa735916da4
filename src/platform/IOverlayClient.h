#pragma once
// A local service that shows overlays and needs the frame time (countdowns, deferred notifications).
// OverlayCanvas ticks it once a frame while it lives.

namespace platform
{

class IOverlayClient
{
public:
    virtual ~IOverlayClient() = default;
    virtual void Tick(float deltaTime) = 0;
};

} // namespace platform
