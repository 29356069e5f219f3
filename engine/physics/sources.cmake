target_sources(jewel_engine PRIVATE
  ${PROJECT_SOURCE_DIR}/engine/physics/BoxCollider.cpp
  ${PROJECT_SOURCE_DIR}/engine/physics/Collider.cpp
  ${PROJECT_SOURCE_DIR}/engine/physics/LayerMask.cpp
  ${PROJECT_SOURCE_DIR}/engine/physics/MeshCollider.cpp
  ${PROJECT_SOURCE_DIR}/engine/physics/Physics.cpp
  ${PROJECT_SOURCE_DIR}/engine/physics/Rigidbody.cpp
  ${PROJECT_SOURCE_DIR}/engine/physics/SphereCollider.cpp
  ${PROJECT_SOURCE_DIR}/engine/physics/detail/Geometry.cpp
  ${PROJECT_SOURCE_DIR}/engine/physics/detail/MeshShape.cpp
  ${PROJECT_SOURCE_DIR}/engine/physics/detail/PhysicsWorld.cpp
)
# Collision queries stand on the library's bounding-volume trees and triangle-mesh shapes.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
target_link_libraries(jewel_engine PRIVATE PkgConfig::BULLET)
