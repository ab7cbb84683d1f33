// The main-menu scene.
#pragma once

class Scene;

void BuildMainMenuScene(Scene& scene);
