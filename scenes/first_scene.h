// The start-up scene: a scene context started by hand and the start-up manager.
#pragma once

class Scene;

void BuildFirstScene(Scene& scene);
