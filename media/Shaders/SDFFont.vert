// Distance-field text: colour and texture coordinate pass through.
uniform mat4 uWVPMatrix;
varying vec2 vTextureCoord0;

void main()
{
	gl_FrontColor = gl_Color;
	vTextureCoord0 = gl_MultiTexCoord0.xy;
	gl_Position = uWVPMatrix * vec4(gl_Vertex.xyz, 1.0);
}
