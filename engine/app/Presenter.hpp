#pragma once

namespace engine {

class Stage;

// Shows a finished display frame (step 3 of a frame). The window's renderer is
// one; headless runs use none.
class Presenter {
public:
    virtual ~Presenter() = default;
    virtual void present(Stage& stage) = 0;
};

}  // namespace engine
