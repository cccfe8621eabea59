// The 3D view's terrain: world height and normal, the direction to the camera and the grid's
// texture coordinate for the fragment program.
#ifdef GL_ES
attribute vec3 inVertexPosition;
attribute vec3 inVertexNormal;
attribute vec2 inTexCoord0;
#define POSITION inVertexPosition
#define NORMAL inVertexNormal
#define TEXCOORD inTexCoord0
#else
#define POSITION gl_Vertex.xyz
#define NORMAL gl_Normal
#define TEXCOORD gl_MultiTexCoord0.xy
#endif
uniform mat4 uWVPMatrix;
uniform mat4 uWVMatrix;
uniform mat4 uWMatrix;
uniform float uThickness;
uniform vec3 camPos;
varying vec2 vTextureCoord0;
varying vec3 vNormal;
varying vec3 vToCamera;
varying float vElevation;

void main()
{
	vec4 world = uWMatrix * vec4(POSITION, 1.0);
	gl_Position = uWVPMatrix * vec4(POSITION, 1.0);
	vToCamera = normalize(camPos - world.xyz);
	vNormal = normalize((uWMatrix * vec4(NORMAL, 0.0)).xyz);
	vElevation = world.y;
	vTextureCoord0 = TEXCOORD;
	gl_PointSize = uThickness;
}
