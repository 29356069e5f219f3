target_sources(jewel_engine PRIVATE
  ${PROJECT_SOURCE_DIR}/engine/render/Material.cpp
  ${PROJECT_SOURCE_DIR}/engine/render/ParticleSystem.cpp
  ${PROJECT_SOURCE_DIR}/engine/render/Renderer.cpp
  ${PROJECT_SOURCE_DIR}/engine/render/ScreenEffects.cpp
  ${PROJECT_SOURCE_DIR}/engine/render/Shader.cpp
)
