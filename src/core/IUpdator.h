#pragma once

// Anything ticked once per frame by UpdatorManager, with the frame's elapsed time in seconds.
class IUpdator
{
public:
    virtual ~IUpdator() = default;
    virtual void UpdateByTime(float time) = 0;
};
